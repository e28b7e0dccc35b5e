#pragma once
// The yield modules a building can serve.

#include <array>
#include <string_view>

namespace flint {

// Which module a building serves; authored in the building records by value.
enum class ModuleType { Plant = 0, Husbandry = 1, Harvest = 2 };

inline constexpr int kModuleTypeCount = 3;

// The value names in value order, as the building records spell them.
inline constexpr std::array<std::string_view, kModuleTypeCount> kModuleTypeNames = {
    "Plant", "Husbandry", "Harvest"};

}  // namespace flint
