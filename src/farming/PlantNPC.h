#pragma once
// The planter: walks from open plot to open plot and ploughs at each while on screen.

#include "economy/NPC.h"
#include "platform/anim/PicturePace.h"

namespace fv {
class Transform;
}

namespace flint {

// Animates the farm only: crops grow the same whatever the planter does. Each walk costs
// vitality; without vitality the planter stands idle, keeping its ploughing time.
class PlantNPC : public NPC {
 public:
  const char* TypeName() const override { return "PlantNPC"; }
  void Start() override;
  void Update() override;

  // Poses, as the animator's "ActionIndex".
  static constexpr int kIdle = 0;
  static constexpr int kWalk = 1;
  static constexpr int kPlough = 2;
  static constexpr int kWalkVitality = 10;
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kMinPloughSeconds = 20.0f;
  static constexpr float kMaxPloughSeconds = 30.0f;
  static constexpr float kLookScale = 0.8f;
  // A walk is shown in steps, as its animation is: 12 pictures a second.
  static constexpr float kWalkPicturesPerSecond = 12.0f;

  fv::Transform* ground = nullptr;  // where the planter walks to or ploughs
  float waitTime = 0;
  bool isWalk = false;
  float speed = 1.0f;  // world units a second
  int action = kIdle;

 private:
  fv::PicturePace pace_{kWalkPicturesPerSecond};
  void ChangeTarget();
  void SetAction(int index);
  void SetPlough();
  void SetWalk();
};

}  // namespace flint
