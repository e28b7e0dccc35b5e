#pragma once
// The named drawing layers: a renderer on a higher layer is drawn over every lower one.

#include <string_view>

namespace fv {

// Sorting layers by name; any other int works too, higher draws later.
struct SortingLayer {
  static constexpr int kBackground = 0;
  static constexpr int kDefault = 1;
  static constexpr int kForeground = 2;
  static constexpr int kUI = 3;
  // The layer of a name ("Background", "Default", "Foreground", "UI"); unknown names give
  // Default and a warning, so a typo in content still draws.
  static int FromName(std::string_view name);
  static const char* Name(int layer);
};

}  // namespace fv
