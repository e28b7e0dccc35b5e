#pragma once
// The looks of a check-in day and the length of the calendar's cycle.

namespace flint {

// Stored nowhere: a row works its look out from the dates and its paid mark each time it builds.
enum class CheckInStatus { Common = 0, Today = 1, Checked = 2, Miss = 3 };

// A cycle starts again, every day unpaid, once this many whole days have passed since its first.
inline constexpr int kCheckInCycleDays = 28;

}  // namespace flint
