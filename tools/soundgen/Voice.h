#pragma once
// One synthesized voice: oscillators with partials, an envelope, a pitch sweep and a filter.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fv::soundgen {

// The amplitude shape of a voice; times in seconds, sustain a level 0..1.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;
  // The level `t` seconds after the start of a voice whose gate closes at `gate`.
  double Level(double t, double gate) const;
};

// An overtone: a frequency ratio to the fundamental, a level, and its own decay time (seconds,
// 0 = lasts as long as the voice), so bright partials of struck wood die first.
struct Partial {
  double ratio = 1;
  double amp = 1;
  double decay = 0;
};

// Everything a voice needs, read from a JSON object (an instrument merged with a note or a
// hand-written voice of a clip).
class Voice {
 public:
  std::string wave = "sine";  // sine, triangle, square, saw, pulse, noise
  double freq = 440;          // Hz at the start
  double freqEnd = 0;         // Hz at the end of the sweep; 0 = no sweep
  double sweep = 0;           // seconds of the sweep; 0 = the whole gate
  double time = 0;            // start within the clip, seconds
  double length = 0.1;        // gate, seconds; the release follows it
  double gain = 1;
  double width = 0.5;       // duty cycle of a pulse
  double noise = 0;         // white noise mixed into the oscillator (breath, scrape)
  double detune = 0;        // cents; two extra copies this far above and below
  double vibratoRate = 0;   // Hz
  double vibratoDepth = 0;  // cents
  double vibratoDelay = 0;  // seconds before vibrato fades in
  std::string filter;       // "", lowpass, highpass, bandpass
  double cutoff = 2000;     // Hz
  double cutoffEnd = 0;     // Hz at the end of the gate; 0 = fixed
  double q = 0.707;
  std::vector<Partial> partials;
  Envelope envelope;

  // Reads the fields present in `j`; unknown fields and bad values are added to `errors`
  // prefixed by `where`, so a typo in the sound file is named, not ignored.
  void Read(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors);
  // Seconds from the voice's start until it is silent.
  double Duration() const { return length + envelope.release; }
  // Adds the voice into `out` (mono, `sampleRate`), growing it when needed.
  void Render(std::vector<float>& out, int sampleRate, uint32_t seed) const;
};

// Hz of a note name such as "A4", "C#5", "Bb3" (A4 = 440); 0 for anything else.
double NoteFrequency(const std::string& name);

}  // namespace fv::soundgen
