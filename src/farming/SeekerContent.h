#pragma once
// The seed seeker's authored figures and the pictures of its map panel.

#include <array>
#include <string>
#include <vector>

#include "farming/MapType.h"

namespace flint {

// Read from content/seeker.json at start. The cycle length itself is worker data
// (workers.json, object "SeekerVitality"), since it shortens with the worker's level.
class SeekerContent {
 public:
  // Reads seeker.json; appends each fault with its file and field.
  static bool Load(std::vector<std::string>& errors);
  static SeekerContent& Get();

  int needVitality = 10;  // vitality one search cycle costs
  std::string mapBackground;
  std::array<std::string, kMapCount> mapPictures{};
  std::string marker;
  std::string seedBag;
};

}  // namespace flint
