#pragma once
// The farm: its plots, the crop catalogue and the one-tap harvest.

#include <map>
#include <string>
#include <vector>

#include "farming/CropData.h"
#include "foundation/Singleton.h"

namespace flint {

class Building;
class Ground;

// Builds the crop catalogue when created and initialises every plot before the first frame.
class PlantManager : public Singleton<PlantManager> {
 public:
  const char* TypeName() const override { return "PlantManager"; }
  void Awake() override;
  void Start() override;

  // The farm house reached `level`: level L opens plot L - 1.
  void FarmHouseUpgraded(int level);

  // Harvests every ready plot at once; one tap counts once for the tasks and the interstitial.
  void HarvestAll();
  // The crop named `name`, or null.
  const CropData* FindCrop(const std::string& name) const;

  static constexpr int groundMaxLevel = 4;

  Building* building = nullptr;               // the farm building, authored
  std::vector<Ground*> groundList;            // authored, in the order the farm building opens them
  std::vector<std::string> groundSpriteList;  // plot pictures by plot level 0 .. 4
  std::vector<CropData> cropList;             // authored; taken from the content when left empty
  std::map<std::string, const CropData*> cropDictionary;

 private:
  void InitCrops();
  void InitGround();
};

}  // namespace flint
