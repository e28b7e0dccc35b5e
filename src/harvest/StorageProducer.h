#pragma once
// What the woodcutter's and the miner's yards share: a capped storage that the worker fills on
// a fixed period and the player empties with a tap.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "economy/ItemTypes.h"
#include "foundation/Singleton.h"
#include "platform/store/StoredValue.h"

namespace fv {
class Animator;
class GameObject;
class SpriteRenderer;
class Template;
class Text;
class Transform;
}  // namespace fv

namespace flint {

class GameManager;
class NPC;

// The yard's filling rule, shared by the storages as they work and by what they tell the
// forecast.
struct StorageFill {
  // A cycle never repeats faster than this, whatever the worker's figures say.
  static constexpr float kMinPeriodSeconds = 1.0f;
  // A cycle lasts as many seconds as the worker yields in it, but never less than the least.
  static float PeriodFor(int perCycle) {
    return std::max(static_cast<float>(perCycle), kMinPeriodSeconds);
  }
  // How long a storage holding `stored` of `cap` takes to fill while its worker adds `perCycle`
  // a cycle: 0 when full already, none when the worker adds nothing.
  static std::optional<double> SecondsToFill(int stored, int cap, int perCycle) {
    if (stored >= cap) return 0.0;
    if (perCycle <= 0) return std::nullopt;
    const int cycles = (cap - stored + perCycle - 1) / perCycle;
    return cycles * static_cast<double>(PeriodFor(perCycle));
  }
};

// The few facts that tell the wood yard from the stone yard.
struct StorageSetup {
  fv::StoredInt (*stored)();  // its record: the amount waiting
  const char* cycleName;      // the repeating work cycle
  TargetPos target;           // where the collected icons fly
  const char* guideStep;      // the tutorial's event on a tap
  void (GameManager::*credit)(int);
};

// One producer of the yard. The work cycle runs from start-up for the life of the scene and
// only adds while there is room; the worker's pose says whether it is working. `Self` is the
// concrete producer, so each has its own single instance.
template <class Self>
class StorageProducer : public Singleton<Self> {
 public:
  // Loads the storage, shows it and starts the work loop; the harvest manager calls it once
  // the workers have loaded their level and vitality.
  void NPCInit();
  // A tap on the storage: flies its contents to the counter.
  void Selected();
  // Takes the harvest manager's new cap.
  void Upgrade();
  // What one cycle yields (and, at start-up, its period): the worker's harvest count.
  int Yield() const;
  // The bear blessing's extra: half a cycle's yield, rounded down.
  int BuffCount() const;

  static constexpr float kMinPeriodSeconds = StorageFill::kMinPeriodSeconds;
  static constexpr int kCycleVitality = 2;
  static constexpr int kFlyingIcons = 5;

  const fv::Template* itemTemplate = nullptr;  // the icon that flies to the counter
  fv::Transform* storage = nullptr;            // the storage picture; icons start there
  // The storage's pictures when empty, partly filled and full; empty: it keeps its picture.
  std::vector<std::string> fillLooks;
  fv::SpriteRenderer* storageRenderer = nullptr;
  int nowStorage = 0;
  int maxStorage = 0;  // a copy of HarvestManager::maxStorage
  fv::Text* storageText = nullptr;
  fv::GameObject* tip = nullptr;  // shown while something new waits in the storage
  NPC* npc = nullptr;
  fv::Animator* ani = nullptr;

 protected:
  explicit StorageProducer(StorageSetup setup) : setup_(setup), cycleName_(setup.cycleName) {}

  void JudgeVitality();
  void WorkStart();
  void StoreCycle();
  void Land();
  // The count and the picture that goes with it.
  void RefreshText();

 private:
  StorageSetup setup_;
  // Made once: the scheduler looks calls up by name, and a name built per look-up allocates.
  std::string cycleName_;
  int shownLook_ = -1;
};

}  // namespace flint
