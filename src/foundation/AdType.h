#pragma once
// The purposes of rewarded advertisements: who asked, and so where the reward goes.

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

}  // namespace flint
