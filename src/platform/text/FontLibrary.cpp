/*
 * Finds a font file for each face and weight, maps it into memory and hands out SDL_ttf fonts at
 * the asked pixel size. Open settles the files through Locate, which asks fontconfig first and
 * then tries a fixed path. Get maps the settled file on first need and caches the opened font, so
 * Open has to run before it can give one. All of this sits in one static State with no lock, so
 * calls from several threads must not overlap.
 */
#include "platform/text/FontLibrary.h"

#include <fcntl.h>
#ifndef FLINTVALE_WEB
#include <fontconfig/fontconfig.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/core/Log.h"

namespace fv {
namespace {

constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjkDir = "/usr/share/fonts/opentype/noto/";
constexpr const char* kDisplayFile = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr int kFaceCount = 5;
constexpr int kDisplay = static_cast<int>(FontFace::Display);

// Per face: regular then bold. The CJK collection keeps simplified Chinese at face 2 and
// traditional at face 3; fontconfig is asked by family name first in case that ever moves.
const std::array<std::array<FontWanted, 2>, kFaceCount>& Wanted() {
  // Indexed by the numeric value of FontFace, like kScript and State::files, so a new or moved
  // face must change the tables and kFaceCount together.
  static const std::array<std::array<FontWanted, 2>, kFaceCount> w = {{
      {{{"Noto Sans", "Regular", std::string(kNotoDir) + "NotoSans-Regular.ttf", 0,
         "fonts-noto-core"},
        {"Noto Sans", "Bold", std::string(kNotoDir) + "NotoSans-Bold.ttf", 0, "fonts-noto-core"}}},
      {{{"Noto Sans Arabic", "Regular", std::string(kNotoDir) + "NotoSansArabic-Regular.ttf", 0,
         "fonts-noto-core"},
        {"Noto Sans Arabic", "Bold", std::string(kNotoDir) + "NotoSansArabic-Bold.ttf", 0,
         "fonts-noto-core"}}},
      {{{"Noto Sans CJK SC", "Regular", std::string(kCjkDir) + "NotoSansCJK-Regular.ttc", 2,
         "fonts-noto-cjk"},
        {"Noto Sans CJK SC", "Bold", std::string(kCjkDir) + "NotoSansCJK-Bold.ttc", 2,
         "fonts-noto-cjk"}}},
      {{{"Noto Sans CJK TC", "Regular", std::string(kCjkDir) + "NotoSansCJK-Regular.ttc", 3,
         "fonts-noto-cjk"},
        {"Noto Sans CJK TC", "Bold", std::string(kCjkDir) + "NotoSansCJK-Bold.ttc", 3,
         "fonts-noto-cjk"}}},
      // The display face is bold by design: its "regular" is the bold cut too.
      {{{"Comfortaa", "Bold", kDisplayFile, 0, "fonts-comfortaa"},
        {"Comfortaa", "Bold", kDisplayFile, 0, "fonts-comfortaa"}}},
  }};
  return w;
}

constexpr const char* kScript[kFaceCount] = {"Latn", "Arab", "Hani", "Hani", "Latn"};

// A font file mapped into memory: FreeType then reads glyphs without a seek and read per
// glyph, and the pages are shared with the system's file cache rather than copied.
struct MappedFile {
  void* data = nullptr;
  size_t size = 0;
};

struct State {
  std::optional<FontFile> files[kFaceCount][2];
  std::map<std::string, MappedFile> mapped;
  // A null font is a remembered failure, so a file that cannot be opened is not tried again on
  // each call. Direction is part of the key because it is set on the font itself.
  std::map<std::tuple<int, int, bool, bool>, TTF_Font*> open;
};
State& S() {
  static State s;
  return s;
}

std::optional<FontFile> AskFontconfig(const FontWanted& w) {
#ifdef FLINTVALE_WEB
  (void)w;
  return std::nullopt;
#else
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(w.style.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  // FcFontList gives only fonts that carry the asked family and style, not a nearest substitute as
  // FcFontMatch would, so an absent font is noticed and Locate goes on to the known path.
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::optional<FontFile> found;
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    // The file name belongs to the pattern, so it must be copied before the font set is destroyed
    // below. A pattern without an index leaves it at 0.
    found = FontFile{reinterpret_cast<const char*>(file), index};
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
#endif
}

// Returned pointers stay valid until Close, since std::map does not move its entries when others
// are added. Failures are not kept, so each entry in the map has memory to unmap.
const MappedFile* Map(const std::string& path) {
  if (auto it = S().mapped.find(path); it != S().mapped.end()) return &it->second;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  MappedFile m;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
  }
  // The mapping outlives the descriptor.
  close(fd);
  if (!m.data) return nullptr;
  return &(S().mapped[path] = m);
}

}  // namespace

std::optional<FontFile> FontLibrary::Locate(const FontWanted& wanted, std::string* error) {
  if (auto f = AskFontconfig(wanted)) return f;
  std::error_code ec;
  if (!wanted.knownPath.empty() && std::filesystem::is_regular_file(wanted.knownPath, ec))
    return FontFile{wanted.knownPath, wanted.knownIndex};
  if (error)
    *error = "font \"" + wanted.family + "\" " + wanted.style +
             " not found; install the Debian package " + wanted.package;
  return std::nullopt;
}

bool FontLibrary::Open(std::string* error) {
  Close();
  std::string missing;
  for (int face = 0; face < kFaceCount; ++face) {
    for (int bold = 0; bold < 2; ++bold) {
      std::string why;
      S().files[face][bold] = Locate(Wanted()[face][bold], &why);
      if (S().files[face][bold]) continue;
      // Only a missing regular cut of a face other than the display one makes Open fail; the loop
      // still runs on, so the error names each such font on its own line.
      if (face == kDisplay) {
        if (!bold) Log::Warn("{}; titles and counters use Noto Sans instead", why);
      } else if (bold)
        Log::Warn("{}; drawing bold by thickening the regular face", why);
      else
        missing += (missing.empty() ? "" : "\n") + why;
    }
  }
  if (error) *error = missing;
  return missing.empty();
}

void FontLibrary::Close() {
  // Fonts close before the munmap because FreeType still reads from the mapped bytes. Pointers
  // handed out by Get are invalid afterwards.
  for (auto& [key, font] : S().open)
    if (font) TTF_CloseFont(font);
  S().open.clear();
  for (auto& [path, m] : S().mapped) munmap(m.data, m.size);
  S().mapped.clear();
  for (auto& pair : S().files) pair[0] = pair[1] = std::nullopt;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, bool bold, bool rtl) {
  int f = static_cast<int>(face);
  // Swapped before the key is built, so the fallback shares its cache entries with the Latin face.
  if (f == kDisplay && !S().files[f][0]) f = static_cast<int>(FontFace::Latin);
  auto key = std::make_tuple(f, pixelSize, bold, rtl);
  if (auto it = S().open.find(key); it != S().open.end()) return it->second;
  // With bold asked and only the regular file found, this is false: the regular file is opened and
  // thickened below.
  const bool realBold = bold && S().files[f][1];
  const auto& file = realBold ? S().files[f][1] : S().files[f][0];
  TTF_Font* font = nullptr;
  if (file) {
    if (const MappedFile* m = Map(file->path)) {
      // The 1 makes SDL_ttf close the SDL_RWops with the font; the bytes are not copied, so the
      // mapping must outlive it.
      font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(m->data, static_cast<int>(m->size)), 1,
                                 pixelSize, file->index);
    } else {
      font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    }
    if (!font) {
      Log::WarnOnce("font." + file->path, "cannot open font " + file->path + ": " + TTF_GetError());
    } else {
      if (bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      // Light hinting skips the fonts' bytecode programs, which were most of the cost of a
      // cold paragraph, and keeps glyph shapes closer to their design at label sizes.
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      // Without the script and direction HarfBuzz leaves Arabic letters unjoined.
      if (TTF_SetFontScriptName(font, kScript[f]) != 0)
        Log::WarnOnce("font.harfbuzz",
                      "SDL_ttf was built without HarfBuzz: Arabic will not be shaped");
      TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
  }
  S().open[key] = font;
  return font;
}

}  // namespace fv
