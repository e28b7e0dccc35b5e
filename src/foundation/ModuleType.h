#pragma once
// The yield modules a building can serve.

namespace flint {

// Which module a building serves; authored in the building records by value.
enum class ModuleType { Plant = 0, Husbandry = 1, Harvest = 2 };

inline constexpr int kModuleTypeCount = 3;

}  // namespace flint
