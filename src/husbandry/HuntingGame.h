#pragma once
// The hunting field: animals running across, the rope, the tug scenes and the escape puff.

#include <array>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace fv {
class Animator;
class Template;
class Transform;
}  // namespace fv

namespace flint {

class Rope;

// Runs while the player hunts: a spawn every second sends a runner from the right edge of the
// view, but only while the rope waits to be thrown, so nothing runs past during a tug or the
// pause after a miss.
class HuntingGame : public Singleton<HuntingGame> {
 public:
  const char* TypeName() const override { return "HuntingGame"; }
  void Start() override;

  // Starts the field with the camera already in the hunting area.
  void GameStart();
  // Stands the thickets at the view's two edges, where the runners break cover and where they
  // dive back in: the obstacle that takes them back hides in the left one. The camera is
  // already in the hunting area.
  void PlaceEdges();
  // Stops the field and clears whatever was caught or pending, so the next visit starts afresh.
  void GameEnd();
  // Hands the tug scene named `aniName` to the caught panel.
  void SwitchCaughtAni(const std::string& aniName);
  // The puff of an animal that got away, from its beginning.
  void PlaySmokeAni();
  // One step of the spawn loop.
  void Spawn();

  static constexpr float kFirstSpawnSeconds = 1.0f;
  static constexpr float kSpawnPeriodSeconds = 1.0f;
  // Runners come in at this world height, a little below the middle of the hunting view.
  static constexpr float kRunnerY = -32.0f;
  // The obstacle that takes runners back stands this far past the view's left edge, far
  // enough for a whole figure to have left the view.
  static constexpr float kObstaclePastEdge = 2.0f;

  std::vector<const fv::Template*> animalList;  // authored: the runners, most common first
  fv::Transform* control = nullptr;             // parent of the tug scenes, at the view's foot
  fv::Transform* obstacle = nullptr;            // takes runners back at the left edge
  fv::Transform* entrance = nullptr;            // the thicket they come out of, at the right
  // Where the creel and the bag wait while the hunt is up: on the meadow above the trail, clear
  // of the throw and the tug.
  fv::Transform* shore = nullptr;
  Rope* rope = nullptr;
  fv::Animator* smokeAni = nullptr;
  std::array<int, 10> randomArray{};
};

}  // namespace flint
