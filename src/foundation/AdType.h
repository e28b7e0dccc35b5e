#pragma once
// The purposes of rewarded advertisements: who asked, and so where the reward goes.

#include <array>
#include <string>
#include <string_view>

namespace flint {

// Stored and shown by name ("AddVitality"), so the values never change meaning.
enum class AdType {
  Replenish = 0,
  GroundUpgrade = 1,
  Sacrifice = 2,
  OffLine = 3,
  AddVitality = 4,
  BoxReward = 5
};

inline constexpr int kAdTypeCount = 6;

// The value names in value order: the ad service's status texts.
inline constexpr std::array<std::string_view, kAdTypeCount> kAdTypeNames = {
    "Replenish", "GroundUpgrade", "Sacrifice", "OffLine", "AddVitality", "BoxReward"};

// The purpose's name: its status text, and the name its module claims it by.
inline std::string AdTypeName(AdType type) {
  return std::string(kAdTypeNames[static_cast<size_t>(type)]);
}

}  // namespace flint
