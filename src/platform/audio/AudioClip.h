#pragma once
// Sound clips, loaded by name from the generated audio folder and kept for the whole run.

#include <string>

struct Mix_Chunk;

namespace fv {

// One sound file. Clips are cached for the life of the process, so a raw pointer to one stays
// valid; a clip's samples reach the mixer only while a device is open.
class AudioClip {
 public:
  // "Audio/Click" or "Click" -> <generated audio>/Click.wav (or .ogg). Null when no such file
  // exists or it cannot be read; that is warned once per name, and asking again is cheap.
  static AudioClip* Load(const std::string& path);

  // The name without folder or extension ("Click").
  const std::string& name() const { return name_; }
  // The file the clip was read from.
  const std::string& file() const { return file_; }
  // Length in seconds; playback state is timed by it, also when no device is open.
  double length() const { return lengthSeconds_; }

  // The mixer's copy of the samples, loaded on first use; null without a device.
  Mix_Chunk* chunk();
  // Frees every mixer copy (the mixer is closing); the clips themselves stay valid.
  static void ReleaseAllChunks();

  AudioClip(std::string name, std::string file, double lengthSeconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string name_;
  std::string file_;
  double lengthSeconds_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;  // the mixer refused the file; do not retry every play
};

}  // namespace fv
