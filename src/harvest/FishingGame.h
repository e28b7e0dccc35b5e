#pragma once
// The fishing game: fish swim in from both edges while the player strikes with the spear.

#include "foundation/Singleton.h"

namespace fv {
class ParticleEffect;
class Template;
}  // namespace fv

namespace flint {

class Fork;

class FishingGame : public Singleton<FishingGame> {
 public:
  const char* TypeName() const override { return "FishingGame"; }
  // A new scene has no game running, whatever the last one was doing when it went.
  void Awake() override { isStart = false; }
  void OnDestroy() override { isStart = false; }

  // Starts a game unless one runs: a ready spear, no fish counted, the spawns and the bubbles.
  void GameStart();
  // Ends a running game. Fish still on the spear are credited now, so a catch in the last
  // moments is never lost.
  void GameEnd();
  // The spear touched a fish.
  void AddFish();
  // A caught fish has left the spear: one "Fish" into the stock.
  void ReduceFishCount();
  // How many fish may already swim when the next one spawns (the eagle blessing allows more).
  int BuffCount() const;

  static constexpr int kSpawnLimit = 5;
  static constexpr int kEagleSpawnLimit = 8;
  static constexpr float kSpawnSeconds = 1.0f;
  static constexpr float kFishLineY = -33.0f;
  static constexpr float kSpawnBeyondEdge = 2.0f;

  Fork* fork = nullptr;
  const fv::Template* fishTemplate = nullptr;
  fv::ParticleEffect* bubble = nullptr;
  // Where the creel and the bag wait while the game is up: on the bank, out of the water the
  // fish swim in.
  fv::Transform* shore = nullptr;
  int fishCaughtCount = 0;
  static inline bool isStart = false;
  bool isLeft = false;
  int fishCount = 0;

 private:
  void Spawn();
};

}  // namespace flint
