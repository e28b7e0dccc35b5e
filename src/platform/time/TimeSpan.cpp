#include "platform/time/TimeSpan.h"

#include <cmath>

namespace fv {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(std::llround(seconds * 1000.0));
}

}  // namespace fv
