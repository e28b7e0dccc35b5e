#pragma once
// The livestock pen: the animals placed from the stock, their one-tap harvest, the pen's space,
// and the way into the hunting game.

#include <map>
#include <memory>
#include <optional>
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

  // The pen's space from the livestock hut's level; again after every upgrade of the hut.
  void InitMaxSpace();
  // The placed animals as the store keeps them, as many as a pen whose hut is `hut` can ever
  // hold (none stored: an empty pen), mending nothing; none when the text is no animal list.
  static std::optional<std::vector<LivestockInfo>> StoredAnimals(const BuildingData* hut);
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

  // One animal's share of the pen. The wander rectangle is split into a stall per placed
  // animal, in rows from the back, so each walks ground of its own however full the pen, and
  // its tag (the bar and the plate of labels over it) keeps to a band no neighbour's reaches.
  struct Stall {
    fv::Vector2 min, max;        // the ground the animal's centre walks
    fv::Vector2 tagMin, tagMax;  // where the tag's foot may stand
    int row = 0;                 // 0 at the back
  };
  // Stall `index` of `count` in the rectangle from `min` to `max`.
  static Stall StallAt(size_t index, size_t count, fv::Vector2 min, fv::Vector2 max);
  // The stall of a placed animal (the whole rectangle for one not in the pen).
  Stall StallOf(const Animal* animal) const;
  // A random point of a stall's ground.
  static fv::Vector3 RandomSpotIn(const Stall& stall);
  // The tag's foot stands this far above the animal's centre, when its band allows.
  static constexpr float kTagAbove = 0.85f;
  // A tag's extent around its foot, world units, on the tallest phone the game fits (where a
  // canvas unit covers the most world): half its width, and its height from a little below the
  // foot up to the top of its plate.
  static constexpr float kTagHalfWidth = 0.81f;
  static constexpr float kTagHeight = 0.88f;
  // How far inside its stall's edges an animal's centre keeps, so neighbours stand apart.
  static constexpr float kStallMarginX = 0.35f;
  static constexpr float kStallMarginY = 0.25f;
  // A row of the pen holds at most this many stalls: a fifth would leave a tag no room.
  static constexpr size_t kStallsPerRow = 4;
  // The wall clock, read once a frame for every animal's countdown: reading the local time is
  // dear next to the rest of an animal's frame.
  fv::DateTime FrameNow();

 private:
  void Load();
  void RefreshTip();
  // Takes a pooled figure of the kind and binds it to `info`; null when it cannot. `total` is
  // how many animals the pen will hold once those being placed are in.
  Animal* Place(const std::shared_ptr<LivestockInfo>& info, size_t total = 0);
  // Tells every placed animal its stall, after one has come or gone.
  void Restall();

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
