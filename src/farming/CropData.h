#pragma once
// One authored crop kind.

#include <string>
#include <vector>

namespace fv {
class Template;
}

namespace flint {

// A crop's figures. `name` is the asset name: the product item it yields and, with "Seed"
// appended, the seed that plants it.
struct CropData {
  std::string name;
  int cropID = 0;
  std::string desc;
  std::vector<std::string> gameSprites;      // [0] the seedling, [1] one grown figure
  const fv::Template* uiTemplate = nullptr;  // the icon flown to the bag at harvest
  std::string icon;                          // the picture that icon shows
  int harvestTime = 0;                       // seconds of one growth cycle
  int harvestCount = 0;                      // harvests one planting gives
  int minCount = 0;                          // base yield, inclusive
  int maxCount = 0;                          // base yield, exclusive
};

}  // namespace flint
