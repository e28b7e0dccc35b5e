#pragma once
// The seed seeker: a worker sent on expeditions that find one seed per search cycle.

#include <string>
#include <vector>

#include "economy/NPC.h"
#include "farming/MapType.h"
#include "platform/store/StoredRecord.h"
#include "rewards/GetItem.h"

namespace fv {
class GameObject;
}

namespace flint {

class UISeedSeekerPanel;

// While away it counts its cycle down in whole seconds; each finished cycle it can pay for
// finds a seed of the map's kinds. Finds wait in "GetSeeds" until collected at home.
class SeedSeekerNPC : public NPC {
 public:
  const char* TypeName() const override { return "SeedSeekerNPC"; }
  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether the seeker can pay for one cycle.
  bool JudgeVitality() const { return nowVitality >= needVitality; }
  // Sends the seeker to `map`; without the vitality for a cycle, shows the stamina tip instead.
  void BeginSeeking(MapType map);
  // Stops the expedition and walks the seeker home through the panel.
  void EndSeeking();
  // Hands the finds to the reward list display (which credits them) and forgets them.
  void GetItems();
  // Forgets the finds, stored ones included.
  void ClearItems();
  // Seconds of one search cycle at the current level.
  float CycleLength() const;

  // Where an expedition heads, seconds from now, by the rule each cycle's end follows: a find
  // at the end of every cycle it can pay for, home after the cycle that leaves it with nothing
  // or at the end of the first it cannot pay for.
  struct Outlook {
    bool findComing = false;
    double untilFind = 0;
    double untilHome = 0;
  };
  static Outlook Ahead(double cycleLeft, double cycleLength, int vitality, int need);

  // The scale the seeker has in the village (facing the hut); zero while away.
  static constexpr float kHomeScale = 0.8f;

  float maxHarvestInterval = 0;
  float harvestInterval = 0;
  float timer = 0;
  bool isSeeking = false;
  int needVitality = 10;
  std::vector<GetItem> getSeeds;
  MapType nowMap = MapType::Plain;
  fv::GameObject* seedBag = nullptr;
  UISeedSeekerPanel* panel = nullptr;

 private:
  std::string RandomSeed() const;
  void GetSeed(const std::string& seedName);
  void RoadItems();
  void SaveItems();
  void SeekResult();
};

}  // namespace flint
