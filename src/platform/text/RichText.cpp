/*
 * Turns marked-up UTF-8 into a flat list of code points, each paired with an index into a table of
 * distinct looks. Parse walks the input once: at a '<' it asks ReadTag for a tag and, if that
 * applies, changes the current look and emits nothing. Otherwise DecodeOne takes one code point,
 * which gets the look then in force. Decode runs the same decoder without tags or looks, and
 * Encode goes the other way, one code point at a time.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace fv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Equal looks share one index, so closing a tag returns to the earlier entry. Paragraph compares
// these indices to split segments, so duplicates would cut runs needlessly.
std::uint16_t LookIndex(StyledText& t, const TextAttributes& a) {
  auto it = std::find(t.looks.begin(), t.looks.end(), a);
  if (it != t.looks.end()) return static_cast<std::uint16_t>(it - t.looks.begin());
  t.looks.push_back(a);
  return static_cast<std::uint16_t>(t.looks.size() - 1);
}

// True for an empty view, so ReadTag checks the length first. The cast matters because isxdigit is
// undefined for negative char values.
bool IsHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit((unsigned char)c); });
}

enum class Tag { None, Color, Bold, Size };

// One tag read at the start of `s`: what it is, whether it closes, its value and its length.
struct TagRead {
  Tag tag = Tag::None;
  bool closing = false;
  Color color{};
  int size = 0;
  size_t length = 0;
};

// Length is set once a '>' is found, even for an unknown tag, so test the tag before using it. For
// "<b>", end is 2, the body is "b" and the length is 3.
TagRead ReadTag(std::string_view s) {
  TagRead r;
  const size_t end = s.find('>');
  if (s.empty() || s[0] != '<' || end == std::string_view::npos) return r;
  std::string_view body = s.substr(1, end - 1);
  r.length = end + 1;
  if (!body.empty() && body[0] == '/') {
    r.closing = true;
    body.remove_prefix(1);
    if (body == "color") r.tag = Tag::Color;
    if (body == "b") r.tag = Tag::Bold;
    if (body == "size") r.tag = Tag::Size;
    return r;
  }
  if (body == "b") {
    r.tag = Tag::Bold;
  } else if (body.starts_with("color=#")) {
    std::string_view hex = body.substr(7);
    if ((hex.size() == 6 || hex.size() == 8) && IsHex(hex)) {
      r.tag = Tag::Color;
      // Starting at 6 keeps the '#', and the copy supplies the terminating null that a string_view
      // lacks.
      r.color = Color::FromHex(std::string(body.substr(6)).c_str());
    }
  } else if (body.starts_with("size=")) {
    std::string_view num = body.substr(5);
    int n = 0;
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
    // The whole value must be a positive int: "20px" stops early and an overflowing number sets
    // ec, so both stay plain text, while 600 is accepted and capped to 512.
    if (ec == std::errc() && p == num.data() + num.size() && n > 0) {
      r.tag = Tag::Size;
      r.size = std::min(n, RichText::kMaxPixelSize);
    }
  }
  return r;
}

// Length of the UTF-8 sequence at `s` and its code point; 1 and U+FFFD when malformed.
size_t DecodeOne(std::string_view s, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t n = b0 < 0x80           ? 1
             : (b0 >> 5) == 0x6  ? 2
             : (b0 >> 4) == 0xE  ? 3
             : (b0 >> 3) == 0x1E ? 4
                                 : 0;
  if (n == 0 || n > s.size()) {
    out = kReplacement;
    return 1;
  }
  char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) {
      // Consuming just the lead byte lets the byte that broke the sequence be decoded afresh.
      out = kReplacement;
      return 1;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Smallest code point per sequence length, which rejects overlong forms: C0 80 decodes to 0,
  // below 0x80. Such forms, surrogates and values past 0x10FFFF are consumed whole as one U+FFFD.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  out = (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? kReplacement : c;
  return n;
}

}  // namespace

std::u32string RichText::Decode(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c;
    utf8.remove_prefix(DecodeOne(utf8, c));
    out.push_back(c);
  }
  return out;
}

// Appends without clearing, so callers can build a string by repeated calls.
void RichText::Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

StyledText RichText::Parse(std::string_view utf8, const TextAttributes& base, bool tags) {
  StyledText t;
  t.chars.reserve(utf8.size());
  t.look.reserve(utf8.size());
  // Each open tag of a kind pushes the value in force before it, so nesting unwinds correctly.
  std::vector<Color> colors;
  std::vector<bool> bolds;
  std::vector<int> sizes;
  TextAttributes now = base;
  // The base look takes index 0, even when the text is empty.
  std::uint16_t look = LookIndex(t, now);
  while (!utf8.empty()) {
    if (tags && utf8[0] == '<') {
      const TagRead r = ReadTag(utf8);
      bool used = r.tag != Tag::None;
      if (used && r.closing) {
        // A closing tag with nothing open is shown as written: it is an authoring slip.
        if (r.tag == Tag::Color && !colors.empty()) {
          now.color = colors.back();
          colors.pop_back();
        } else if (r.tag == Tag::Bold && !bolds.empty()) {
          now.bold = bolds.back();
          bolds.pop_back();
        } else if (r.tag == Tag::Size && !sizes.empty()) {
          now.pixelSize = sizes.back();
          sizes.pop_back();
        } else {
          used = false;
        }
      } else if (used) {
        if (r.tag == Tag::Color) {
          // The tag picks the hue; the label's own alpha still fades it.
          Color c = r.color;
          // Scaling by the base alpha, not the current one, keeps nested colours from compounding:
          // with base 0.5, an opaque inner colour gets 0.5 at any depth.
          c.a *= base.color.a;
          colors.push_back(std::exchange(now.color, c));
        }
        if (r.tag == Tag::Bold) bolds.push_back(std::exchange(now.bold, true));
        if (r.tag == Tag::Size) sizes.push_back(std::exchange(now.pixelSize, r.size));
      }
      if (used) {
        utf8.remove_prefix(r.length);
        look = LookIndex(t, now);
        continue;
      }
    }
    // A '<' that began no usable tag lands here as an ordinary character, and the rest of its text
    // follows on later passes.
    char32_t c;
    utf8.remove_prefix(DecodeOne(utf8, c));
    t.chars.push_back(c);
    t.look.push_back(look);
  }
  return t;
}

}  // namespace fv
