#pragma once
// What a reader sees of a laid-out text's lines, for the checks of where lines break.

#include <string>
#include <vector>

#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace fv::test {

// Marks that must not start a line, and marks that must not end one.
inline const std::u32string kClosingMarks = U"、。，．！？：；）］」』〉》】〕’”…ー々ッャュョ";
inline const std::u32string kOpeningMarks = U"（［「『〈《【〔‘“";

// Each line's text as it is read (the texts checked run left to right).
inline std::vector<std::u32string> LineTexts(const Layout& l) {
  std::vector<std::u32string> out;
  for (const LayoutLine& line : l.lines) {
    std::string utf8;
    for (const GlyphRun& r : line.runs) utf8 += r.utf8;
    out.push_back(RichText::Decode(utf8));
  }
  return out;
}

// The characters of a line a reader counts: not spaces, punctuation, dashes or ellipses.
inline size_t CountedCharacters(const std::u32string& line) {
  size_t n = 0;
  for (char32_t c : line)
    n += c != U' ' && c != U'—' && kClosingMarks.find(c) == std::u32string::npos &&
         kOpeningMarks.find(c) == std::u32string::npos;
  return n;
}

// The first place where `lines` break against the rules, described; empty when none does.
inline std::string LineBreakFault(const std::vector<std::u32string>& lines) {
  auto utf8 = [](const std::u32string& s) {
    std::string out;
    for (char32_t c : s) RichText::Encode(c, out);
    return out;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (i > 0 && kClosingMarks.find(lines[i].front()) != std::u32string::npos)
      return "line " + std::to_string(i) + " \"" + utf8(lines[i]) + "\" starts with a closing mark";
    if (i > 0 && lines[i].front() == U'…' && !lines[i - 1].empty() && lines[i - 1].back() == U'…')
      return "the ellipsis is split before \"" + utf8(lines[i]) + "\"";
    if (i + 1 < lines.size() && kOpeningMarks.find(lines[i].back()) != std::u32string::npos)
      return "line " + std::to_string(i) + " \"" + utf8(lines[i]) + "\" ends with an opening mark";
  }
  if (lines.size() >= 2 && CountedCharacters(lines.back()) < 2)
    return "\"" + utf8(lines.back()) + "\" stands alone on the last line";
  return "";
}

}  // namespace fv::test
