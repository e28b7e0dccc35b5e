#pragma once
// The three maps the seed seeker can search.

namespace flint {

// Stored as its integer value under "MapLocation"; also the panel's map index.
enum class MapType { Plain = 0, Desert = 1, Mountain = 2 };

inline constexpr int kMapCount = 3;

}  // namespace flint
