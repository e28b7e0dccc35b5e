#pragma once
// The portable form of a saved game: one file to carry a village to another machine.

#include <optional>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace fv {

// A JSON file of every key with its kind, the culture its date texts were written in, a format
// version and a checksum over the keys, so a damaged or foreign file is refused whole before
// anything is replaced.
class SaveFile {
 public:
  static constexpr const char* kFormat = "flintvale-save";
  static constexpr int kVersion = 1;
  // Larger files are not saves of this game.
  static constexpr uintmax_t kLargestBytes = 64 << 20;
  // A save nests three levels (the file, its key list, a key); more is no save of this game.
  static constexpr int kDeepestNesting = 3;

  std::string culture;
  std::vector<StoreEntry> entries;

  // The file's text.
  std::string Write() const;
  // Why a file was refused, for a message in the player's language: not a save of this game at
  // all, a save of another format version, or one whose keys do not match its checksum.
  enum class Fault { Foreign, Version, Damaged };

  // Reads a file's text; on any fault gives nothing and a message that says what is wrong (and,
  // when asked, which kind of fault it is).
  static std::optional<SaveFile> Read(const std::string& text, std::string* error,
                                      Fault* fault = nullptr);

  // Rewrites the date texts and the date-named keys (the daily tasks') from `culture` into
  // `target`'s forms: a text or a key suffix counts as a date when it reads back exactly as the
  // source culture writes it. Texts inside stored records are converted the same way.
  void ConvertTo(const std::string& target);
};

}  // namespace fv
