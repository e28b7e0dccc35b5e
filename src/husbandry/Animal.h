#pragma once
// One animal in the pen: it wanders while seen, counts down to its next yield of meat and
// leaves after its last harvest.

#include <memory>

#include "foundation/Common.h"
#include "foundation/Selectable.h"
#include "husbandry/AnimalData.h"
#include "husbandry/LivestockInfo.h"
#include "platform/anim/PicturePace.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/DateTime.h"

namespace fv {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace fv

namespace flint {

class CameraObj;
class WorldSlider;

// The countdown is read from the stored ready time each frame, so it keeps true time through a
// pause or a slow frame, and the texts change only when the shown second does.
class Animal : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Animal"; }
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Binds this pooled figure to a record and starts it; false when the figure's kind is unknown.
  bool Init(std::shared_ptr<LivestockInfo> newInfo);
  // Gives this animal's yield to the pen's harvest in progress, if ready.
  void Harvest();
  // The tap: its cry, and the pen's harvest when it is ready.
  void Selected() override;
  // The ape blessing's extra meat.
  int BuffCount() const;
  // The pen's stalls were dealt again (an animal came or left): draws in its row's depth and
  // makes for its own stall.
  void StallChanged();
  // The wait of the animal of `record`, whose growth lasts `growthSeconds`, as it reads it when
  // placed: never longer than one growth, and one growth again when its time does not read.
  // `what` names it in the warning; empty for none.
  static Common::Wait ReadyWait(const LivestockInfo& record, double growthSeconds,
                                const std::string& what, const fv::DateTime& now);

  // How much larger the figure's art is drawn than it shows in the pen.
  static constexpr float kPenScale = 0.7f;
  static constexpr float kMinIdleSeconds = 5.0f;
  static constexpr float kMaxIdleSeconds = 10.0f;
  // A walk ends this close to its target, so the animal never shuffles on the spot.
  static constexpr float kArriveDistance = 1.0f;
  // A walk is shown in steps, as its animation is: 12 pictures a second.
  static constexpr float kWalkPicturesPerSecond = 12.0f;
  static constexpr int kFlyingMeat = 5;
  static constexpr int kMeatPerHouseLevel = 10;

  std::shared_ptr<LivestockInfo> info;
  const AnimalData* animalData = nullptr;
  float speed = 0.1f;
  fv::Vector3 dir{};
  fv::Animator* animator = nullptr;
  float waitTime = 0;
  bool isWalk = false;
  CameraObj* cameraObj = nullptr;
  WorldSlider* slider = nullptr;
  fv::Transform* barParent = nullptr;  // counter-mirrored, so the bar fills the same way
  // Labels on the interface layer that follow the bar; held weakly, since the layer may go
  // before the figure when the scene closes.
  fv::Ref<fv::Text> timeText;
  fv::Ref<fv::Text> countText;
  // The ready mark, and the plate that holds the labels and the mark; on the interface layer
  // like the labels.
  fv::Ref<fv::GameObject> harvestTip;
  fv::Ref<fv::GameObject> tag;
  float startTime = 0;  // whole seconds still to wait, as shown
  float endTime = 0;    // whole seconds of the current wait (the bar's full span)
  fv::DateTime completeTime{};
  bool isHarvest = false;

 private:
  void Countdown();
  void Wander();
  void StartWalk();
  void GoIdle();
  void ChooseTarget();
  void SetReady();
  fv::PicturePace pace_{kWalkPicturesPerSecond};
  void ShowCount();
  void ShowGrowing(bool growing);
  // Stands the bar (and with it the plate that follows it) over the animal, within its stall's
  // band for tags.
  void PlaceTag();
  // Whether its centre stands on its own stall's ground.
  bool InOwnStall() const;
};

}  // namespace flint
