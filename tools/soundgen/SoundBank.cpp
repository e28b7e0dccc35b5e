/*
 * Turns a JSON description of instruments and clips into peak-normalised mono WAV files. Load
 * checks the document, gathers problems in errors_ and keeps a clip only if reading it added none.
 * Render mixes a clip's voices and note tracks into one buffer, runs echo and then reverb over it,
 * folds or trims the end and scales the peak. Seeds come from the clip name, so a clip draws the
 * same random numbers on each run. Load must come before Render or WriteAll, because rendering
 * relies on the instruments and note texts having been checked.
 */
#include "SoundBank.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Reverb.h"
#include "WavFile.h"

namespace fv::soundgen {
namespace {

constexpr double kFadeOutSeconds = 0.01;
constexpr double kSilenceLevel = 1e-3;  // -60 dB: where a one-shot's tail is trimmed

// Stable across compilers and runs (std::hash is not), so builds are reproducible.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned char stops values above 127 from being sign-extended, which would
  // make the hash depend on the platform's char.
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Neighbouring separators give an empty part but a trailing one does not: "a  b " split at spaces
// gives "a", "" and "b". The loops over note tokens skip the empty ones.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

// Leaves out untouched when the key is absent or not a number, so the field keeps its default;
// only the second case records an error.
bool ReadNumber(const nlohmann::json& j, const char* key, double& out, const std::string& where,
                std::vector<std::string>& errors) {
  if (!j.contains(key)) return false;
  if (!j[key].is_number()) {
    errors.push_back(where + "." + key + ": expected a number");
    return false;
  }
  out = j[key].get<double>();
  return true;
}

}  // namespace

bool SoundBank::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    errors_.push_back(path + ": cannot open");
    return false;
  }
  try {
    return Load(nlohmann::json::parse(in), path);
  } catch (const nlohmann::json::parse_error& e) {
    errors_.push_back(path + ": " + e.what());
    return false;
  }
}

bool SoundBank::Load(const nlohmann::json& doc, const std::string& file) {
  file_ = file;
  if (!doc.is_object()) {
    errors_.push_back(file + ": the sound file is an object with \"instruments\" and \"clips\"");
    return false;
  }
  for (const auto& [key, v] : doc.items())
    if (key != "instruments" && key != "clips")
      errors_.push_back(file + ": " + key + ": unknown field");
  if (doc.contains("instruments")) {
    if (!doc["instruments"].is_object())
      errors_.push_back(file + ": instruments: expected an object");
    else
      instruments_ = doc["instruments"];
    // Check each instrument once here, so a bad one is named even if no clip uses it.
    for (const auto& [name, j] : instruments_.items()) {
      // The probe is thrown away; only the messages it adds to errors_ matter.
      Voice probe;
      probe.Read(j, file + ": instruments." + name, errors_);
    }
  }
  if (!doc.contains("clips") || !doc["clips"].is_object()) {
    errors_.push_back(file + ": clips: expected an object of clips by name");
    return false;
  }
  // This has to follow the instruments, which ReadClip looks up by name. Aliases are checked only
  // once the clips are all read, so an alias may name a clip that comes later in the file.
  for (const auto& [name, j] : doc["clips"].items()) ReadClip(name, j, file + ": clips." + name);
  // An alias must name a real clip (not another alias), else it is dropped: rendering it would
  // look up a clip that is not there.
  for (auto it = clips_.begin(); it != clips_.end();) {
    const Clip& clip = it->second;
    if (!clip.alias.empty() &&
        (!clips_.count(clip.alias) || !clips_.at(clip.alias).alias.empty())) {
      errors_.push_back(file + ": clips." + it->first + ".alias: no clip \"" + clip.alias +
                        "\" to copy");
      // The message is built before this, since clip refers into the erased entry. Erasing cannot
      // strand an alias already passed: only aliases are erased here, and only real clips count as
      // targets.
      it = clips_.erase(it);
    } else {
      ++it;
    }
  }
  // errors_ is not cleared on entry, so errors from an earlier call also make this false.
  return errors_.empty();
}

void SoundBank::ReadClip(const std::string& name, const nlohmann::json& j,
                         const std::string& where) {
  if (!j.is_object()) {
    errors_.push_back(where + ": a clip is an object");
    return;
  }
  // Reading goes on after a problem so that one run can report several; the count taken here
  // decides at the end whether the clip is kept.
  const size_t errorsBefore = errors_.size();
  Clip clip;
  clip.name = name;
  for (const auto& entry : j.items()) {
    // A plain name rather than a structured binding: the lambda below captures it, which
    // C++20 compilers do not all accept for bindings.
    const std::string& key = entry.key();
    static const char* kKnown[] = {"alias", "loop",   "duration", "tempo", "beats",
                                   "peak",  "voices", "tracks",   "echo",  "reverb"};
    if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }))
      errors_.push_back(where + "." + key + ": unknown field");
  }
  if (j.contains("alias")) {
    if (!j["alias"].is_string())
      errors_.push_back(where + ".alias: expected a clip name");
    else
      clip.alias = j["alias"].get<std::string>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean())
      errors_.push_back(where + ".loop: expected true or false");
    else
      clip.loop = j["loop"].get<bool>();
  }
  ReadNumber(j, "duration", clip.duration, where, errors_);
  ReadNumber(j, "tempo", clip.tempo, where, errors_);
  ReadNumber(j, "beats", clip.beats, where, errors_);
  ReadNumber(j, "peak", clip.peak, where, errors_);
  // Rendering divides by the tempo to turn beats into seconds.
  if (clip.tempo <= 0) errors_.push_back(where + ".tempo: must be above 0");
  if (clip.peak <= 0 || clip.peak > 1) errors_.push_back(where + ".peak: must be in (0, 1]");
  // Render takes sample positions modulo the loop length, so a loop with no length at all is
  // refused here.
  if (clip.loop && clip.duration <= 0 && clip.beats <= 0)
    errors_.push_back(where + ": a loop needs \"beats\" or \"duration\"");

  if (j.contains("voices")) {
    if (!j["voices"].is_array())
      errors_.push_back(where + ".voices: expected a list");
    else
      for (size_t i = 0; i < j["voices"].size(); ++i) {
        const std::string at = where + ".voices[" + std::to_string(i) + "]";
        nlohmann::json merged = nlohmann::json::object();
        nlohmann::json v = j["voices"][i];
        // A voice may start from an instrument and change some of its fields.
        if (v.is_object() && v.contains("use")) {
          const std::string use = v["use"].is_string() ? v["use"].get<std::string>() : "";
          if (!instruments_.contains(use))
            errors_.push_back(at + ".use: no instrument \"" + use + "\"");
          else
            merged = instruments_[use];
          // Removed before the merge because Voice::Read reports fields it does not know.
          v.erase("use");
        }
        // Nested objects merge field by field, so a voice giving only envelope.decay keeps the
        // instrument's attack. Lists such as partials are replaced whole, and a null removes the
        // instrument's field. If v is not an object it replaces merged outright, and Voice::Read
        // then reports it.
        merged.merge_patch(v);
        Voice voice;
        voice.Read(merged, at, errors_);
        clip.voices.push_back(voice);
      }
  }
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array())
      errors_.push_back(where + ".tracks: expected a list");
    else
      for (size_t i = 0; i < j["tracks"].size(); ++i) {
        const std::string at = where + ".tracks[" + std::to_string(i) + "]";
        const auto& t = j["tracks"][i];
        if (!t.is_object()) {
          errors_.push_back(at + ": a track is an object");
          continue;
        }
        Track track;
        for (const auto& [key, v] : t.items()) {
          if (key == "instrument" || key == "notes") {
            if (!v.is_string())
              errors_.push_back(at + "." + key + ": expected text");
            else
              (key == "instrument" ? track.instrument : track.notes) = v.get<std::string>();
          } else if (key == "repeat") {
            if (!v.is_number_integer() || v.get<int>() < 1)
              errors_.push_back(at + ".repeat: a whole number from 1");
            else
              track.repeat = v.get<int>();
          } else if (key != "step" && key != "gain" && key != "legato" && key != "transpose" &&
                     key != "start" && key != "humanize") {
            errors_.push_back(at + "." + key + ": unknown field");
          }
        }
        // The loop above let these keys through unread; a key that is absent keeps the default
        // from Track.
        ReadNumber(t, "step", track.step, at, errors_);
        ReadNumber(t, "gain", track.gain, at, errors_);
        ReadNumber(t, "legato", track.legato, at, errors_);
        ReadNumber(t, "transpose", track.transpose, at, errors_);
        ReadNumber(t, "start", track.start, at, errors_);
        ReadNumber(t, "humanize", track.humanize, at, errors_);
        // RenderTrack looks the name up without a test of its own, so an unknown instrument has to
        // stop the clip here.
        if (!instruments_.contains(track.instrument))
          errors_.push_back(at + ".instrument: no instrument \"" + track.instrument + "\"");
        // Check the notes now so a typo fails the build with its position, not a silent rest.
        size_t index = 0;
        for (const std::string& token : Split(track.notes, ' ')) {
          if (token.empty() || token == "|") continue;
          // Bar marks are skipped before counting, so in "C4 | E4" the second note is E4.
          ++index;
          std::string pitch = token;
          std::string rest;
          if (auto at2 = pitch.find_first_of(":@"); at2 != std::string::npos) {
            rest = pitch.substr(at2);
            pitch = pitch.substr(0, at2);
          }
          for (const std::string& p : Split(pitch, '+'))
            if (p != "r" && p != "x" && NoteFrequency(p) <= 0)
              errors_.push_back(at + ".notes: note " + std::to_string(index) + " \"" + token +
                                "\" is not a note (C4, F#5, Bb3, r, x)");
          if (!rest.empty()) {
            for (const std::string& part : Split(rest.substr(1), rest[0] == ':' ? '@' : ':')) try {
                size_t used = 0;
                std::stod(part, &used);
                // stod stops at the first character it cannot use and would take "2x" as 2.
                // Comparing lengths turns that into an error, which matters because RenderTrack
                // calls stod with no handler around it.
                if (used != part.size()) throw std::invalid_argument(part);
              } catch (...) {
                errors_.push_back(at + ".notes: note " + std::to_string(index) + " \"" + token +
                                  "\" has a bad :beats or @level");
              }
          }
        }
        clip.tracks.push_back(track);
      }
  }
  for (const char* fx : {"echo", "reverb"}) {
    if (!j.contains(fx)) continue;
    const auto& e = j[fx];
    const std::vector<std::string> fields =
        std::string(fx) == "echo" ? std::vector<std::string>{"delay", "feedback", "mix"}
                                  : std::vector<std::string>{"room", "damp", "mix"};
    // Absent fields are accepted, as Render fills in their defaults; an unknown or non-numeric one
    // rejects the whole effect.
    bool ok = e.is_object();
    if (ok)
      for (const auto& [key, v] : e.items())
        if (std::find(fields.begin(), fields.end(), key) == fields.end() || !v.is_number())
          ok = false;
    if (!ok) {
      errors_.push_back(where + "." + fx + ": expected an object of numbers: " + fields[0] + ", " +
                        fields[1] + ", " + fields[2]);
      continue;
    }
    (std::string(fx) == "echo" ? clip.echo : clip.reverb) = e;
  }
  // Any error since errorsBefore drops the clip. A clip already stored under the same name is
  // replaced.
  if (errors_.size() == errorsBefore) clips_[name] = std::move(clip);
}

// Adds each note to out as a copy of the instrument's voice with its own pitch, time, gate and
// gain. At tempo 120 with step 0.5 and legato 0.9, a beat lasts 0.5 s, a note takes up 0.25 s and
// its gate stays open for 0.225 s. The beat count runs on from one pass to the next, so repeats
// follow each other without a gap.
void SoundBank::RenderTrack(const Clip& clip, const Track& track, std::vector<float>& out,
                            uint32_t seed) {
  Voice base;
  std::vector<std::string> ignored;  // instruments were checked at load
  base.Read(instruments_[track.instrument], "", ignored);
  const double beatSeconds = 60.0 / clip.tempo;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> drift(-1.0, 1.0);
  const std::vector<std::string> tokens = Split(track.notes, ' ');
  double beat = track.start;
  uint32_t noteSeed = seed;
  for (int pass = 0; pass < track.repeat; ++pass) {
    for (const std::string& token : tokens) {
      if (token.empty() || token == "|") continue;
      std::string pitch = token;
      double beats = track.step, level = 1;
      if (auto at = pitch.find('@'); at != std::string::npos) {
        level = std::stod(pitch.substr(at + 1));
        pitch = pitch.substr(0, at);
      }
      if (auto at = pitch.find(':'); at != std::string::npos) {
        beats = std::stod(pitch.substr(at + 1));
        pitch = pitch.substr(0, at);
      }
      // A transpose of 12 doubles the frequency and -12 halves it; as a double it can also hold
      // fractions of a semitone.
      const double shift = std::pow(2.0, track.transpose / 12);
      for (const std::string& p : Split(pitch, '+')) {
        if (p == "r") continue;
        Voice v = base;
        const double f = (p == "x" ? base.freq : NoteFrequency(p)) * shift;
        // A pitched drum keeps its drop in proportion to the note it plays.
        if (v.freqEnd > 0) v.freqEnd *= f / v.freq;
        // Set after freqEnd is scaled, since that needs the instrument's own freq: a drop from 100
        // to 50 Hz played at 200 Hz becomes 200 to 100.
        v.freq = f;
        // Drift could place an early note before 0, and Voice::Render turns time into an unsigned
        // sample index, so it is held at 0.
        v.time = std::max(0.0, beat * beatSeconds + track.humanize * drift(rng));
        v.length = std::max(1e-3, beats * beatSeconds * track.legato);
        // Instruments that set their own gate (drums, plucks) keep it.
        if (instruments_[track.instrument].contains("length")) v.length = base.length;
        v.gain = base.gain * track.gain * level;
        // A new seed for each note gives repeated notes different starting phases and noise.
        v.Render(out, kSampleRateHz, ++noteSeed);
      }
      // Moves on once per token, after the chord loop, so the notes of a chord share one beat and
      // a rest still takes up its time.
      beat += beats;
    }
  }
}

std::vector<float> SoundBank::Render(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return {};
  // An alias renders its target, whose name also makes the seed, so both come out with identical
  // samples.
  const Clip& clip = it->second.alias.empty() ? it->second : clips_.at(it->second.alias);
  const int sr = kSampleRateHz;
  // Voices and tracks offset this seed by their position, so two equal voices in a clip do not
  // double each other exactly.
  const uint32_t seed = Fnv1a(clip.name);

  std::vector<float> out;
  for (size_t i = 0; i < clip.voices.size(); ++i)
    clip.voices[i].Render(out, sr, seed + uint32_t(i) * 7919u);
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    RenderTrack(clip, clip.tracks[i], out, seed ^ uint32_t(i + 1) * 104729u);

  double tail = 0;
  std::optional<Echo> echo;
  std::optional<Reverb> reverb;
  if (clip.echo)
    echo.emplace(clip.echo->value("delay", 0.15), clip.echo->value("feedback", 0.3),
                 clip.echo->value("mix", 0.3));
  if (clip.reverb)
    reverb.emplace(clip.reverb->value("room", 0.5), clip.reverb->value("damp", 0.5),
                   clip.reverb->value("mix", 0.2));
  // The echo feeds the reverb, so the two tails follow on from each other and their lengths add
  // up.
  if (echo) tail += echo->TailSeconds();
  if (reverb) tail += reverb->TailSeconds();

  // A duration wins over beats. For 8 beats at tempo 120 this is 4 s, or 176400 frames.
  const double loopSeconds = clip.duration > 0 ? clip.duration : clip.beats * 60.0 / clip.tempo;
  const size_t loopFrames = clip.loop ? size_t(std::lround(loopSeconds * sr)) : 0;
  // The effects work within the buffer's length, so room for their tails must exist before they
  // run. A loop is also padded to its full length, which keeps any silence at its end.
  out.resize(std::max(out.size(), loopFrames) + size_t(tail * sr), 0.0f);
  if (echo) echo->Process(out, sr);
  if (reverb) reverb->Process(out, sr);

  if (clip.loop) {
    // Whatever rings past the loop point is what the next pass starts under: folding it onto
    // the start makes the seam sound like continuous play.
    std::vector<float> looped(loopFrames, 0.0f);
    // A long tail may wrap more than once: with 100 loop frames, samples 150 and 250 both add to
    // position 50.
    for (size_t n = 0; n < out.size(); ++n) looped[n % loopFrames] += out[n];
    out.swap(looped);
    // Subtracting one constant removes the offset without altering the seam, whereas a running
    // filter would be in different states at the two ends of the loop.
    double mean = 0;
    for (float s : out) mean += s;
    mean /= double(out.size());
    for (float& s : out) s = float(s - mean);
  } else {
    // A gentle DC blocker: pitch sweeps and noise filters leave an offset that clicks at the end.
    double x1 = 0, y1 = 0;
    for (float& s : out) {
      // A steady input dies away: for 1, 1, 1 the output is 1, 0.9995, 0.9990, while fast changes
      // pass almost unaltered.
      const double y = s - x1 + 0.9995 * y1;
      x1 = s;
      y1 = y;
      s = float(y);
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // A given duration can cut the clip but not lengthen it. Without one, the end moves back over
    // samples below a thousandth of the clip's own peak, so a quiet clip is not trimmed harder
    // than a loud one.
    size_t end = out.size();
    if (clip.duration > 0)
      end = std::min(end, size_t(clip.duration * sr));
    else
      while (end > 0 && std::abs(out[end - 1]) < kSilenceLevel * peak) --end;
    out.resize(end);
    // This is 441 frames, or the whole clip if it is shorter. The loop below counts back from the
    // end, so the last sample is multiplied by 0; an empty clip skips it and its division.
    const size_t fade = std::min(out.size(), size_t(kFadeOutSeconds * sr));
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(double(i) / double(fade));
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // Measured after folding, trimming and fading, so the finished clip peaks at clip.peak. A buffer
  // of zeros is left alone, as scaling it would divide by 0.
  if (peak > 0)
    for (float& s : out) s = float(s * clip.peak / peak);
  return out;
}

// Goes on after a clip fails, so the others are still written and one call gathers the errors. An
// alias is rendered in full again and gets a file of its own.
bool SoundBank::WriteAll(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (const auto& [name, clip] : clips_) {
    const std::vector<float> samples = Render(name);
    if (samples.empty()) {
      errors_.push_back(file_ + ": clips." + name + ": renders to silence");
      ok = false;
      continue;
    }
    std::string error;
    if (!WavFile::Write(folder + "/" + name + ".wav", samples, kSampleRateHz, error)) {
      errors_.push_back(error);
      ok = false;
    }
  }
  return ok;
}

}  // namespace fv::soundgen
