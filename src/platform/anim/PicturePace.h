#pragma once
// Movement shown as a cartoon shows it: a few pictures a second, all characters alike.

namespace fv {

// Paces a character's movement in pictures: at each moment of the game clock that falls
// `picturesPerSecond` times a second, it moves by all the time since its last picture, and
// between moments it stands. A walk reads as well at 12 to 15 pictures a second as at 60 and
// changes the screen a fifth as often; every paced character and every sampled animation
// (AnimationClip::sampleRate) changes on the same moments, so together they cost those frames
// alone.
class PicturePace {
 public:
  explicit PicturePace(float picturesPerSecond) : rate_(picturesPerSecond) {}

  // Seconds to move by in this frame, told the frame's `seconds`: what has built up at a
  // moment, 0 between moments.
  float Step(float seconds);
  // Which moment of pictures a second `rate` the game clock's `time` falls in.
  static long MomentAt(double time, float rate);

 private:
  float rate_;
  float owed_ = 0;
  long moment_ = -1;
};

}  // namespace fv
