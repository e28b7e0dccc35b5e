/*
 * Adds a room tail or a feedback echo to a mono sample buffer in place. Reverb feeds each
 * scaled-down sample to parallel damped combs, sums them, sends the sum through the allpasses in
 * series and adds the result to the dry sample. Echo builds its repeats in a separate buffer and
 * mixes them in afterwards. Neither lengthens the buffer, so a caller that wants the tail must
 * append silence, sized with TailSeconds, before calling Process.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace fv::soundgen {
namespace {

// Mutually prime delay lengths at 44.1 kHz (scaled for other rates) so the combs' echoes do
// not line up into a metallic ring.
constexpr int kCombTaps[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTaps[] = {556, 441, 341, 225};
constexpr double kAllpassFeedback = 0.5;
constexpr double kInputGain = 0.015;

struct Comb {
  std::vector<float> line;
  size_t pos = 0;
  double store = 0;
  float Process(float x, double feedback, double damp) {
    const float y = line[pos];
    // A one-pole lowpass inside the feedback loop, so highs fade faster than lows on each round;
    // with damp 0, store is simply y.
    store = y * (1 - damp) + store * damp;
    line[pos] = static_cast<float>(x + store * feedback);
    pos = (pos + 1) % line.size();
    return y;
  }
};

struct Allpass {
  std::vector<float> line;
  size_t pos = 0;
  float Process(float x) {
    const float b = line[pos];
    line[pos] = static_cast<float>(x + b * kAllpassFeedback);
    pos = (pos + 1) % line.size();
    return b - x;
  }
};

}  // namespace

void Reverb::Process(std::vector<float>& buffer, int sampleRate) const {
  const double scale = sampleRate / 44100.0;
  std::vector<Comb> combs;
  // The + 1 keeps each line non-empty at low rates, as line[pos] and the modulo need.
  for (int taps : kCombTaps) combs.push_back({std::vector<float>(size_t(taps * scale) + 1, 0.f)});
  std::vector<Allpass> allpasses;
  for (int taps : kAllpassTaps)
    allpasses.push_back({std::vector<float>(size_t(taps * scale) + 1, 0.f)});
  // The clamp holds feedback between 0.7 and 0.98; at 1 or above the combs would not die away.
  const double feedback = 0.7 + 0.28 * std::clamp(room_, 0.0, 1.0);
  const double damp = 0.4 * std::clamp(damp_, 0.0, 1.0);
  for (float& sample : buffer) {
    const float in = static_cast<float>(sample * kInputGain);
    float wet = 0;
    for (Comb& c : combs) wet += c.Process(in, feedback, damp);
    for (Allpass& a : allpasses) wet = a.Process(wet);
    sample += static_cast<float>(wet * mix_ * 3.0);
  }
}

void Echo::Process(std::vector<float>& buffer, int sampleRate) const {
  // The delay is at least one sample, because wet[n] is built from wet[n - d], which must already
  // be computed.
  const size_t d = std::max<size_t>(1, size_t(delay_ * sampleRate));
  std::vector<float> wet(buffer.size(), 0.f);
  double tone = 0;
  for (size_t n = d; n < buffer.size(); ++n) {
    // Each repeat is the dry sound plus the previous repeat, a little darker.
    const double in = buffer[n - d] + feedback_ * wet[n - d];
    tone += 0.6 * (in - tone);
    wet[n] = static_cast<float>(tone);
  }
  // Mixed in only after the loop above, which still reads buffer as the dry sound.
  for (size_t n = 0; n < buffer.size(); ++n) buffer[n] += static_cast<float>(mix_ * wet[n]);
}

double Echo::TailSeconds() const {
  if (feedback_ <= 0) return delay_;
  // Repeats until they fall under -50 dB.
  const double repeats = std::log(0.003) / std::log(std::clamp(feedback_, 0.01, 0.95));
  return delay_ * (repeats + 1);
}

}  // namespace fv::soundgen
