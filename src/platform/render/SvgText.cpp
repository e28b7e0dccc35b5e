/*
 * Finds gradient tags by regular expression and rebuilds the text around them, copying everything
 * between matches unchanged.
 */
#include "platform/render/SvgText.h"

#include <fmt/format.h>

#include <cstdlib>
#include <regex>

namespace fv {

int NormalizeGradientUnits(std::string& svg) {
  // Cheap way out that spares pictures without gradients the regex pass.
  if (svg.find("Gradient") == std::string::npos) return 0;
  static const std::regex kTag(R"(<(linearGradient|radialGradient)\b[^>]*>)");
  // The closing quote must follow the digits, so values already in percent do not match and a
  // second run changes nothing.
  static const std::regex kValue(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="(-?[0-9]*\.?[0-9]+)")re");
  int rewritten = 0;
  std::string out;
  out.reserve(svg.size());
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), kTag), end; it != end; ++it) {
    const std::smatch& tag = *it;
    out.append(last, tag[0].first);
    std::string text = tag.str();
    if (text.find("userSpaceOnUse") == std::string::npos) {
      std::string fixed;
      auto from = text.cbegin();
      for (std::sregex_iterator v(text.begin(), text.end(), kValue), vend; v != vend; ++v) {
        fixed.append(from, (*v)[0].first);
        const double fraction = std::strtod((*v)[2].str().c_str(), nullptr);
        // For example, 0.25 is written as 25 percent.
        fixed += fmt::format("{}=\"{}%\"", (*v)[1].str(), fraction * 100.0);
        from = (*v)[0].second;
        ++rewritten;
      }
      fixed.append(from, text.cend());
      text = std::move(fixed);
    }
    out += text;
    last = tag[0].second;
  }
  // Without a rewrite the caller's string stays untouched and the copy is dropped.
  if (rewritten == 0) return 0;
  out.append(last, svg.cend());
  svg = std::move(out);
  return rewritten;
}

}  // namespace fv
