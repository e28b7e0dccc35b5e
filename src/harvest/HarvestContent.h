#pragma once
// The fishing game's authored figures: who pays, what a strike costs, how the fish look.

#include <string>
#include <vector>

namespace flint {

// Read from content/fishing.json at start; every fault names its file and field.
class HarvestContent {
 public:
  // Needs the economy content first: the paying worker must be one of the workers.
  static bool Load(std::vector<std::string>& errors);
  static HarvestContent& Get();

  std::string worker = "Woodcutter";   // object name of the worker whose vitality pays
  int needVitality = 5;                // vitality one strike costs
  float fishSpeed = 5.0f;              // world units a second
  std::vector<std::string> fishLooks;  // animator controllers, one per kind of fish
  std::string fishIcon;                // the icon that flies to the creel
};

}  // namespace flint
