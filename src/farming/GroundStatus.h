#pragma once
// Where a plot stands.

namespace flint {

// Locked until the farm building is high enough; free for a seed; in use while a crop grows or
// waits to be harvested.
enum class GroundStatus { Lock = 0, Free = 1, Using = 2 };

}  // namespace flint
