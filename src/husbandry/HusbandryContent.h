#pragma once
// The pen's and the hunt's authored content.

#include <cstddef>
#include <string>
#include <vector>

#include "husbandry/AnimalData.h"
#include "platform/core/Math.h"

namespace flint {

// Read once at start from content/animals.json; every fault names its file and field.
class HusbandryContent {
 public:
  // Needs the economy content first: every animal must be an animal item, and the hunting
  // worker a worker.
  static bool Load(std::vector<std::string>& errors);
  static HusbandryContent& Get();

  const AnimalData* Find(const std::string& name) const;

  // The hunt draws from the first four runners (its spawn weights name four kinds).
  static constexpr size_t kRunnerKinds = 4;

  std::vector<AnimalData> animals;   // the catalogue, in authored order
  std::string house;                 // the building whose level sets the pen's space
  fv::Vector2 minWalk{}, maxWalk{};  // opposite corners of the wander rectangle, world units
  std::string huntingWorker;         // the worker whose vitality pays for throws
  std::vector<std::string> runners;  // the hunt's running animals, most common first
};

}  // namespace flint
