#pragma once
// A small mono room: parallel damped combs into series allpasses.

#include <vector>

namespace fv::soundgen {

// Adds a soft room to a whole buffer in place; enough air that clips do not sound dry, never
// a hall.
class Reverb {
 public:
  // room 0..1 (decay length), damp 0..1 (darker tail), mix 0..1 (wet level).
  Reverb(double room, double damp, double mix) : room_(room), damp_(damp), mix_(mix) {}
  void Process(std::vector<float>& buffer, int sampleRate) const;
  // Seconds until the tail is inaudible, for sizing the render buffer.
  double TailSeconds() const { return 0.5 + 3.0 * room_; }

 private:
  double room_, damp_, mix_;
};

// A feedback echo with a darker repeat each time round.
class Echo {
 public:
  Echo(double delay, double feedback, double mix) : delay_(delay), feedback_(feedback), mix_(mix) {}
  void Process(std::vector<float>& buffer, int sampleRate) const;
  double TailSeconds() const;

 private:
  double delay_, feedback_, mix_;
};

}  // namespace fv::soundgen
