/*
 * Turns fractional seconds into whole milliseconds by rounding, so 1.5 gives 1500.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>

#include "platform/core/Saturating.h"

namespace fv {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(SaturatingRound<int64_t>(seconds * 1000.0));
}

}  // namespace fv
