#pragma once
// The authored sound file: instruments, and clips made of voices, note tracks and effects.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Voice.h"

namespace fv::soundgen {

// A line of notes played by one instrument, timed in beats of the clip's tempo.
struct Track {
  std::string instrument;
  std::string notes;
  double step = 1;  // beats of a note written without ":beats"
  double gain = 1;
  double legato = 0.9;   // share of a note's beats its gate stays open
  double transpose = 0;  // semitones
  int repeat = 1;
  double start = 0;     // beats
  double humanize = 0;  // seconds of random timing drift, so loops do not feel mechanical
};

// One clip to generate, or an alias that copies another clip under a second name.
struct Clip {
  std::string name;
  std::string alias;
  bool loop = false;
  double duration = 0;  // seconds; 0 = until the sound dies out (or the loop length)
  double tempo = 120;   // beats per minute
  double beats = 0;     // loop length in beats
  double peak = 0.89;   // normalised peak, -1 dBFS
  std::vector<Voice> voices;
  std::vector<Track> tracks;
  std::optional<nlohmann::json> echo, reverb;
};

// Reads the sound file and renders its clips.
class SoundBank {
 public:
  static constexpr int kSampleRateHz = 44100;

  // Reads a whole sound file. Problems are collected as "<file>: <field>: <what>" and the
  // clips that read cleanly are kept, so one bad clip does not hide the others.
  bool Load(const nlohmann::json& doc, const std::string& file);
  bool LoadFile(const std::string& path);
  const std::vector<std::string>& errors() const { return errors_; }
  const std::map<std::string, Clip>& clips() const { return clips_; }

  // The samples of one clip (-1..1 mono at kSampleRateHz); empty when the clip is unknown.
  std::vector<float> Render(const std::string& name);
  // Renders every clip into `folder` as <name>.wav. False when any clip could not be made.
  bool WriteAll(const std::string& folder);

 private:
  void ReadClip(const std::string& name, const nlohmann::json& j, const std::string& where);
  void RenderTrack(const Clip& clip, const Track& track, std::vector<float>& out, uint32_t seed);

  std::string file_;
  nlohmann::json instruments_ = nlohmann::json::object();
  std::map<std::string, Clip> clips_;
  std::vector<std::string> errors_;
};

}  // namespace fv::soundgen
