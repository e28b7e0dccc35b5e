/*
 * Reads the settings of one synthesised sound from JSON and renders it. Voice::Read overwrites
 * only the fields it is given, so the others keep their earlier values, and it reports bad ones by
 * their path. Voice::Render works sample by sample: pitch with sweep and vibrato, then oscillators
 * or noise, then the filter, then envelope and gain. It adds to the caller's buffer, so voices are
 * mixed by rendering them into the same vector. Starting phases and noise are drawn from the seed
 * passed in.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>

namespace fv::soundgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Exponential segments reach about -43 dB at their nominal end; the (1 - x) factor then
// lands them exactly on zero so no segment ends in a click.
constexpr double kDecayRate = 5.0;

// Falls from 1 at x = 0 to 0 at x = 1, passing about 0.041 halfway. Callers keep x below 1, since
// beyond it the result turns negative.
double Segment(double x) {
  return std::exp(-kDecayRate * x) * (1 - x);
}

// Removes the step of a band-limited saw or square at a phase wrap (polyBLEP), so bright
// waves do not alias into a harsh hiss at high notes.
double PolyBlep(double t, double dt) {
  // t is the phase and dt its step per sample, so only samples next to a wrap are changed. The
  // correction goes from -1 at t = 0 to 0 at t = dt, and from 0 at 1 - dt up to 1 at the wrap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise };

Wave WaveOf(const std::string& name) {
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "square") return Wave::Square;
  if (name == "pulse") return Wave::Pulse;
  if (name == "noise") return Wave::Noise;
  // Other names also end up as sine, though Voice::Read refuses those outside kWaves.
  return Wave::Sine;
}

// A sine table with linear interpolation: errors near -130 dB, far below 16-bit output,
// and several times faster than std::sin, which otherwise dominates the build step.
constexpr int kSineTableSize = 4096;

// phase counts cycles and must lie in [0, 1): 0.25 gives index 1024, the top of the wave.
double FastSine(double phase) {
  static const std::vector<double> table = [] {
    // The extra entry closes the cycle, so interpolating from index 4095 can read 4096 without a
    // wrap test.
    std::vector<double> t(kSineTableSize + 1);
    for (int i = 0; i <= kSineTableSize; ++i) t[size_t(i)] = std::sin(kTwoPi * i / kSineTableSize);
    return t;
  }();
  const double x = phase * kSineTableSize;
  const int i = static_cast<int>(x);
  const double frac = x - i;
  return table[size_t(i)] + frac * (table[size_t(i) + 1] - table[size_t(i)]);
}

double Oscillator(Wave wave, double phase, double dt, double width) {
  switch (wave) {
    case Wave::Sine:
      return FastSine(phase);
    case Wave::Triangle:
      // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it takes no
      // PolyBlep.
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
      // At the wrap the plain saw jumps from 1 to -1; the correction brings both sides to 0.
      return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square:
    case Wave::Pulse: {
      const double w = wave == Wave::Square ? 0.5 : width;
      double v = phase < w ? 1 : -1;
      v += PolyBlep(phase, dt);
      // The wave drops at phase w, so the phase is shifted to put that edge at 0, and the sign is
      // opposite to that of the rising edge above.
      v -= PolyBlep(std::fmod(phase + 1 - w, 1.0), dt);
      return v;
    }
    case Wave::Noise:
      // Noise has no phase; Voice::Render draws it from its generator instead.
      return 0;
  }
  return 0;
}

// A state-variable filter (topology-preserving form): stable under fast cutoff sweeps.
struct Svf {
  // The filter's memory between samples: each rendered voice needs its own Svf, starting from
  // zero.
  double ic1 = 0, ic2 = 0;
  double lastCutoff = -1, g = 0;
  double Process(double x, double cutoff, double q, int sampleRate, int mode) {
    // The tangent below grows without bound towards half the sample rate; the upper limit is 19845
    // Hz at 44.1 kHz.
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    // The tangent is recomputed only when the cutoff moves. The initial -1 lies outside the
    // clamped range, so the first call computes it.
    if (cutoff != lastCutoff) {
      lastCutoff = cutoff;
      g = std::tan(std::numbers::pi * cutoff / sampleRate);
    }
    const double k = 1 / std::max(q, 0.1);
    const double a1 = 1 / (1 + g * (g + k));
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + g * a1 * v3;
    const double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    if (mode == 0) return v2;               // lowpass
    if (mode == 1) return x - k * v1 - v2;  // highpass
    return v1;                              // bandpass
  }
};

const std::set<std::string> kWaves = {"sine", "triangle", "square", "saw", "pulse", "noise"};
const std::set<std::string> kFilters = {"", "lowpass", "highpass", "bandpass"};

}  // namespace

// Times are in seconds from the start of the note. The release falls from whatever level the gate
// closed at, so with attack 0.1 and gate 0.05 it starts from 0.5 and does not jump to the sustain
// level.
double Envelope::Level(double t, double gate) const {
  auto held = [&](double u) {
    if (u < 0) return 0.0;
    // With attack 0 this test fails for any u that gets here, so nothing is divided by 0; the
    // decay test works the same way.
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return sustain + (1 - sustain) * Segment(u / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  const double x = (t - gate) / release;
  return x >= 1 ? 0 : held(gate) * Segment(x);
}

// Returns 0 for text that is not a note, which callers test for. The letter must be upper case,
// with at most one # or b before the octave.
double NoteFrequency(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  if (i >= name.size()) return 0;
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    // stoi reads "4x" as 4, so leftover characters are refused here.
    if (used != name.size() - i) return 0;
  } catch (...) {
    return 0;
  }
  // "Bb3" has semitone 10 and octave 3, giving 4 * 12 + 10 = 58; that is 11 semitones below A4 at
  // 69, or about 233.1 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Voice::Read(const nlohmann::json& j, const std::string& where,
                 std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": a voice is an object");
    return;
  }
  // Writes to out only when the value is a number and not below min, so a refused value leaves the
  // field as it was.
  auto number = [&](const nlohmann::json& v, const std::string& key, double& out, double min) {
    if (!v.is_number()) {
      errors.push_back(where + "." + key + ": expected a number");
      return;
    }
    const double d = v.get<double>();
    if (d < min) {
      errors.push_back(where + "." + key + ": " + std::to_string(d) + " is below " +
                       std::to_string(min));
      return;
    }
    out = d;
  };
  for (const auto& [key, v] : j.items()) {
    if (key == "wave") {
      if (!v.is_string() || !kWaves.count(v.get<std::string>()))
        errors.push_back(where + ".wave: one of sine, triangle, square, saw, pulse, noise");
      else
        wave = v.get<std::string>();
    } else if (key == "freq" || key == "freqEnd") {
      double& target = key == "freq" ? freq : freqEnd;
      if (v.is_string()) {
        const double f = NoteFrequency(v.get<std::string>());
        if (f <= 0)
          errors.push_back(where + "." + key + ": not a note name: " + v.dump());
        else
          target = f;
      } else {
        // An end frequency of 0 is accepted, and Render takes it as no sweep.
        number(v, key, target, 0);
      }
    } else if (key == "sweep")
      number(v, key, sweep, 0);
    else if (key == "time")
      number(v, key, time, 0);
    else if (key == "length")
      number(v, key, length, 0);
    else if (key == "gain")
      number(v, key, gain, 0);
    else if (key == "width")
      number(v, key, width, 0);
    else if (key == "noise")
      number(v, key, noise, 0);
    else if (key == "detune")
      number(v, key, detune, 0);
    else if (key == "vibratoRate")
      number(v, key, vibratoRate, 0);
    else if (key == "vibratoDepth")
      number(v, key, vibratoDepth, 0);
    else if (key == "vibratoDelay")
      number(v, key, vibratoDelay, 0);
    else if (key == "cutoff")
      number(v, key, cutoff, 1);
    else if (key == "cutoffEnd")
      number(v, key, cutoffEnd, 0);
    else if (key == "q")
      number(v, key, q, 0.1);
    else if (key == "filter") {
      if (!v.is_string() || !kFilters.count(v.get<std::string>()))
        errors.push_back(where + ".filter: one of lowpass, highpass, bandpass");
      else
        filter = v.get<std::string>();
    } else if (key == "envelope") {
      if (!v.is_object()) {
        errors.push_back(where + ".envelope: expected an object");
        continue;
      }
      for (const auto& [ek, ev] : v.items()) {
        if (ek == "attack")
          number(ev, "envelope.attack", envelope.attack, 0);
        else if (ek == "decay")
          number(ev, "envelope.decay", envelope.decay, 0);
        else if (ek == "sustain")
          number(ev, "envelope.sustain", envelope.sustain, 0);
        else if (ek == "release")
          number(ev, "envelope.release", envelope.release, 0);
        else
          errors.push_back(where + ".envelope." + ek + ": unknown field");
      }
    } else if (key == "partials") {
      if (!v.is_array()) {
        errors.push_back(where + ".partials: expected [[ratio, level, decay?], ...]");
        continue;
      }
      // A given list replaces the earlier partials instead of adding to them.
      partials.clear();
      for (size_t i = 0; i < v.size(); ++i) {
        const auto& p = v[i];
        if (!p.is_array() || p.size() < 2 || p.size() > 3 ||
            !std::all_of(p.begin(), p.end(), [](const auto& x) { return x.is_number(); })) {
          errors.push_back(where + ".partials[" + std::to_string(i) +
                           "]: expected [ratio, level] or [ratio, level, decay]");
          continue;
        }
        // A missing third number becomes 0, which Render takes as no decay.
        partials.push_back(
            {p[0].get<double>(), p[1].get<double>(), p.size() == 3 ? p[2].get<double>() : 0.0});
      }
    } else {
      errors.push_back(where + "." + key + ": unknown field");
    }
  }
}

void Voice::Render(std::vector<float>& out, int sampleRate, uint32_t seed) const {
  const size_t start = static_cast<size_t>(time * sampleRate);
  const size_t frames = static_cast<size_t>(Duration() * sampleRate) + 1;
  // Grows the buffer but never shrinks it; what other voices have already mixed in stays.
  if (out.size() < start + frames) out.resize(start + frames, 0.0f);

  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> uni(-1.0, 1.0), phase0(0.0, 1.0);
  // Without partials, one default Partial is used, so the loops below need no special case.
  const std::vector<Partial> parts = partials.empty() ? std::vector<Partial>{{}} : partials;
  // Unison copies: the centre voice and, with detune, one either side at half level.
  struct Copy {
    double cents, level;
  };
  std::vector<Copy> copies = {{0, 1}};
  if (detune > 0) copies = {{0, 1}, {-detune, 0.5}, {detune, 0.5}};
  // With detune the levels add up to 1 + 0.5 + 0.5 = 2, and dividing by that keeps three copies
  // from peaking higher than one.
  double norm = 0;
  for (const Copy& c : copies) norm += c.level;

  std::vector<double> copyRatio;
  for (const Copy& c : copies) copyRatio.push_back(std::pow(2.0, c.cents / 1200));
  // Partial decays advance by one multiplication a sample instead of an exp each.
  std::vector<double> decayLevel(parts.size(), 1.0), decayStep(parts.size(), 1.0);
  // A decay is the time in seconds in which a partial falls to 1/e, about 37%: decay * sampleRate
  // multiplications by this step make exp(-1).
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].decay > 0) decayStep[i] = std::exp(-1.0 / (parts[i].decay * sampleRate));
  std::vector<double> phases(parts.size() * copies.size());
  for (double& p : phases) p = phase0(rng);
  const int mode = filter == "lowpass" ? 0 : filter == "highpass" ? 1 : 2;
  const Wave shape = WaveOf(wave);
  const bool filtered = !filter.empty();
  Svf svf;
  // Without a sweep time the pitch glides over the gate length; the floor avoids a division by 0.
  const double sweepSeconds = sweep > 0 ? sweep : std::max(length, 1e-3);
  const double dtSample = 1.0 / sampleRate;

  for (size_t n = 0; n < frames; ++n) {
    const double t = n * dtSample;
    const double env = envelope.Level(t, length);
    // The level is also 0 on the first sample of an attack, so the time test is needed to keep the
    // note from ending there.
    if (env <= 0 && t > length) break;
    // The sweep covers equal intervals in equal times: from 400 to 100 Hz it is at 200 halfway.
    double f = freq;
    if (freqEnd > 0 && freq > 0)
      f = freq * std::pow(freqEnd / freq, std::min(t / sweepSeconds, 1.0));
    if (vibratoDepth > 0 && t >= vibratoDelay) {
      // Vibrato fades in over 0.2 s once its delay has passed. Its depth is in cents, so 100
      // swings a semitone either way.
      const double fadeIn = std::min((t - vibratoDelay) / 0.2, 1.0);
      f *= std::pow(2.0, fadeIn * vibratoDepth / 1200 * std::sin(kTwoPi * vibratoRate * t));
    }
    double s = 0;
    if (shape != Wave::Noise) {
      size_t k = 0;
      for (size_t ci = 0; ci < copies.size(); ++ci) {
        const double fc = f * copyRatio[ci];
        for (size_t pi = 0; pi < parts.size(); ++pi) {
          // k moves on before the continue below, so a skipped partial does not shift later ones
          // onto the wrong phase.
          double& ph = phases[k++];
          const double fp = fc * parts[pi].ratio;
          const double level = parts[pi].amp * copies[ci].level * decayLevel[pi];
          // Above what 44.1 kHz can carry, or decayed out of hearing.
          if (fp >= sampleRate * 0.45 || std::abs(level) < 1e-5) continue;
          s += level * Oscillator(shape, ph, fp * dtSample, width);
          // The phase is accumulated, not computed from t, so a changing pitch causes no jump in
          // the wave. The next line wraps it back to the range the oscillators expect.
          ph += fp * dtSample;
          ph -= std::floor(ph);
        }
      }
      // Kept outside the loop over copies, so a partial decays once per sample however many copies
      // sound.
      for (size_t pi = 0; pi < parts.size(); ++pi) decayLevel[pi] *= decayStep[pi];
      s /= norm;
    }
    if (wave == "noise")
      s = uni(rng);
    else if (noise > 0)
      s += noise * uni(rng);
    if (filtered) {
      // Read accepts no cutoff below 1, which keeps the ratio below from dividing by 0. A
      // cutoffEnd of 0 means a fixed cutoff.
      double fc = cutoff;
      if (cutoffEnd > 0)
        fc = cutoff * std::pow(cutoffEnd / cutoff, std::min(t / std::max(length, 1e-3), 1.0));
      s = svf.Process(s, fc, q, sampleRate, mode);
    }
    // The envelope is applied after the filter, so the filter's ringing fades out with the note.
    out[start + n] += static_cast<float>(s * env * gain);
  }
}

}  // namespace fv::soundgen
