#pragma once
// The fonts the game draws with: found through fontconfig (or their Debian paths), opened
// once per size, weight and direction.

#include <SDL2/SDL_ttf.h>

#include <optional>
#include <string>

namespace fv {

// Which typeface draws a run of text.
// Display is the bold, rounded face of titles, counters and world labels; it draws Latin
// script only, and the others stay the fallbacks for Arabic and Chinese.
enum class FontFace { Latin, Arabic, HanSimplified, HanTraditional, Display };

// A font file and the face inside it (collections such as the CJK .ttc hold several).
struct FontFile {
  std::string path;
  long index = 0;
};

// What the game asks of the system for one face, and the package that provides it.
struct FontWanted {
  std::string family;     // fontconfig family name, e.g. "Noto Sans CJK TC"
  std::string style;      // "Regular" or "Bold"
  std::string knownPath;  // the Debian location, used when fontconfig does not know the family
  long knownIndex = 0;
  std::string package;  // what to install when neither finds it
};

// Opens and keeps the game's fonts.
class FontLibrary {
 public:
  // Finds a face; when it is nowhere, `error` says which family is missing and what to install.
  static std::optional<FontFile> Locate(const FontWanted& wanted, std::string* error);
  // Locates every face; false (with the missing families and packages) when a regular face is
  // missing. A missing bold face falls back to a synthesized bold of the regular one, a missing
  // display face to the Latin one (both with a warning).
  static bool Open(std::string* error);
  static void Close();
  // The font for a face at a size; `rtl` gives the right-to-left shaping direction (Arabic).
  // Null only when the file cannot be opened at all.
  static TTF_Font* Get(FontFace face, int pixelSize, bool bold, bool rtl);
};

}  // namespace fv
