#pragma once
// The livestock pen: the animals placed from the stock, their one-tap harvest, the pen's space,
// and the way into the hunting game.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "husbandry/AnimalData.h"
#include "husbandry/LivestockInfo.h"
#include "platform/core/Math.h"
#include "platform/time/DateTime.h"

namespace fv {
class AudioSource;
class GameObject;
}  // namespace fv

namespace flint {

class Animal;
class Building;
struct BuildingData;
class HuntingGame;
class UICaughtPanel;

// The list of placed animals lives in the store under "Husbandry" and is written whenever it
// changes, in the same frame as the meat a harvest pays, so no restart can pay a harvest twice.
class HusbandryManager : public Singleton<HusbandryManager> {
 public:
  const char* TypeName() const override { return "HusbandryManager"; }
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The pen's space from the livestock hut's level; again after every upgrade of the hut.
  void InitMaxSpace();
  // Whether an animal of `animalName` can be placed at all: its kind and its pool exist. Asked
  // before the item is taken, so a placement that cannot happen never costs an animal.
  bool CanPlace(const std::string& animalName) const;
  // Places a new animal of that kind at a random spot of the pen; false (with a warning) when
  // the kind cannot be placed.
  bool SpawnAnimal(const std::string& animalName);
  // Harvests every ready animal at once.
  void HarvestAll();
  void SaveAllAnimal();
  // Asks for a save at the end of this frame: an animal that changes its own record while the
  // list is still being loaded must not write a list that lacks the animals after it.
  void RequestSave() { saveRequested_ = true; }
  // Whether the pen holds as many animals as it has room for.
  bool IsFull() const { return static_cast<int>(livestockList.size()) >= maxSpace; }
  const AnimalData* FindAnimal(const std::string& name) const;
  // Called by an animal on its last harvest: its record leaves the list.
  void RemoveAnimal(Animal* animal);

  // Into the hunting grounds behind the curtains, and back to the pen. A second request while
  // one way is under way is ignored, so a double tap never runs the change twice.
  void StartHuntingGame();
  void EndHuntingGame();
  bool IsHunting() const { return hunting_; }

  static inline int maxSpace = 0;
  // The most animals the pen ever holds: its room at the hut's top level (from the content,
  // so an import can be checked without a village).
  static int RoomAtTop(const BuildingData* hut);
  // The pen's area, where the camera comes back to after a hunt.
  static constexpr int kPenArea = 1;

  Building* husbandryHouse = nullptr;
  std::vector<AnimalData> animalDatas;  // authored; taken from the content when left empty
  std::map<std::string, const AnimalData*> animalDictionary;
  std::vector<std::shared_ptr<LivestockInfo>> livestockList;  // placed, in placement order
  fv::Vector3 minWalkRange{}, maxWalkRange{};
  int meatHarvestCount = 0;
  fv::GameObject* animalTip = nullptr;
  HuntingGame* huntingGame = nullptr;
  UICaughtPanel* caughtPanel = nullptr;
  fv::AudioSource* huntBgm = nullptr;
  // The pen figures' templates, made for this scene (they point at its label layer).
  std::vector<std::unique_ptr<fv::Template>> templates;

  // A random point of the wander rectangle.
  fv::Vector3 RandomSpot() const;
  // The wall clock, read once a frame for every animal's countdown: reading the local time is
  // dear next to the rest of an animal's frame.
  fv::DateTime FrameNow();

 private:
  void Load();
  void RefreshTip();
  // Takes a pooled figure of the kind and binds it to `info`; null when it cannot.
  Animal* Place(const std::shared_ptr<LivestockInfo>& info);

  std::vector<fv::Ref<Animal>> animals_;  // the placed figures, in the list's order
  // Stored records that could not be placed (their kind or pool is gone); written back as they
  // were, so they return with their kind.
  std::vector<LivestockInfo> kept_;
  bool hunting_ = false;
  bool saveRequested_ = false;
  int64_t nowFrame_ = -1;
  fv::DateTime now_{};
};

}  // namespace flint
