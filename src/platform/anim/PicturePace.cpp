/*
 * Saves up frame time and hands it out whole when the game clock enters a new picture, so paced
 * movement loses no time between pictures.
 */
#include "platform/anim/PicturePace.h"

#include <cmath>

#include "platform/core/Time.h"

namespace fv {

// At rate 12, time 1.30 gives 15.6, so moment 15.
long PicturePace::MomentAt(double time, float rate) {
  return static_cast<long>(std::floor(time * rate));
}

float PicturePace::Step(float seconds) {
  owed_ += seconds;
  if (rate_ <= 0) {
    const float all = owed_;
    owed_ = 0;
    return all;
  }
  const long moment = MomentAt(Time::time(), rate_);
  if (moment == moment_) return 0;
  moment_ = moment;
  const float all = owed_;
  owed_ = 0;
  return all;
}

}  // namespace fv
