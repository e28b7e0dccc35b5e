#pragma once
// One authored animal kind: what it yields in the pen and how it runs and struggles in the hunt.

#include <string>

namespace fv {
class Template;
}

namespace flint {

// `name` is the animal's identity: its item, its cry, its pen template and its tug scene.
struct AnimalData {
  std::string name;
  std::string animalName;     // translation name of the display name
  int minMeat = 0;            // meat per harvest, inclusive
  int maxMeat = 0;            // meat per harvest, exclusive
  float growthTime = 0;       // seconds from one harvest to the next readiness
  int harvestCount = 0;       // harvests before the animal leaves the pen
  float walkSpeed = 0.1f;     // world units a second in the pen
  std::string penController;  // the pen figure's idle and walk animations
  std::string running;        // the hunt's running figure
  float minRunSpeed = 0, maxRunSpeed = 0;
  std::string tug;  // the figure hanging on the rope during a tug
  float minStruggleSpeed = 0, maxStruggleSpeed = 0;
  const fv::Template* template_ = nullptr;  // the pen figure, pooled
};

}  // namespace flint
