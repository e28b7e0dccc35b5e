#pragma once
// The nine crop kinds.

#include <array>
#include <string_view>

namespace flint {

// The seed seeker draws finds from these values, so their numbers are fixed.
enum class CropType {
  Wheat = 0,
  Corn = 1,
  Potato = 2,
  Rice = 3,
  Carrot = 4,
  Sugarcane = 5,
  Tomato = 6,
  Onion = 7,
  Pumpkin = 8
};

// How many kinds there are.
inline constexpr int kCropTypeCount = 9;

// The crop names in value order; each is also the product item's name, and name + "Seed" its seed.
inline constexpr std::array<std::string_view, kCropTypeCount> kCropNames = {
    "Wheat", "Corn", "Potato", "Rice", "Carrot", "Sugarcane", "Tomato", "Onion", "Pumpkin"};

}  // namespace flint
