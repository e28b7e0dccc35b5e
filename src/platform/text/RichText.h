#pragma once
// Rich-text markup and UTF-8 handling for the text renderer: the text becomes code points,
// each carrying the look that the tags around it give.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

// The look of one stretch of text after the tags around it are applied.
struct TextAttributes {
  Color color{};
  bool bold = false;
  int pixelSize = 32;
  bool operator==(const TextAttributes&) const = default;
};

// Text as code points, each with an index into `looks`.
struct StyledText {
  std::u32string chars;
  std::vector<std::uint16_t> look;
  std::vector<TextAttributes> looks;
};

// Reads <color=#RRGGBB[AA]>, <b> and <size=N> (each closed by its </…>) out of UTF-8 text.
class RichText {
 public:
  // Largest size a <size=N> tag may ask for: a stray big number must not allocate a huge bitmap.
  static constexpr int kMaxPixelSize = 512;

  // Splits `utf8` into code points with looks. With `tags` false, or for anything that is not
  // a well-formed known tag, the angle brackets are shown as written.
  static StyledText Parse(std::string_view utf8, const TextAttributes& base, bool tags);
  // Decodes UTF-8; a malformed byte becomes U+FFFD so broken content still shows something.
  static std::u32string Decode(std::string_view utf8);
  static void Encode(char32_t c, std::string& out);
};

}  // namespace fv
