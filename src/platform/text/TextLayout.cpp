#include "platform/text/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace fv {
namespace {

enum class Script { Neutral, Mark, Latin, Arabic, Han };

// How much taller than a Latin line an Arabic one is: above the baseline, and below it.
constexpr float kArabicAscent = 1.05f;
constexpr float kArabicDescent = 1.25f;
constexpr float kArabicLineSkip = 1.1f;

bool In(char32_t c, char32_t lo, char32_t hi) {
  return c >= lo && c <= hi;
}

bool IsArabic(char32_t c) {
  return In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) ||
         In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFF);
}

// Ideographs, kana, hangul, CJK punctuation and full-width forms: the CJK face draws them and
// a line may break next to any of them.
bool IsCjk(char32_t c) {
  return In(c, 0x2E80, 0x2FDF) || In(c, 0x3000, 0x303F) || In(c, 0x3040, 0x30FF) ||
         In(c, 0x3100, 0x312F) || In(c, 0x3190, 0x31FF) || In(c, 0x3400, 0x4DBF) ||
         In(c, 0x4E00, 0x9FFF) || In(c, 0xAC00, 0xD7AF) || In(c, 0xF900, 0xFAFF) ||
         In(c, 0xFE30, 0xFE4F) || In(c, 0xFF00, 0xFFEF) || In(c, 0x20000, 0x3FFFF);
}

bool IsMark(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || c == 0x0670 ||
         In(c, 0x06D6, 0x06ED) || In(c, 0x200C, 0x200D) || In(c, 0xFE00, 0xFE0F);
}

Script Classify(char32_t c) {
  if (IsMark(c)) return Script::Mark;
  if (IsArabic(c)) return Script::Arabic;
  if (IsCjk(c)) return Script::Han;
  if (In(c, '0', '9') || In(c, 'A', 'Z') || In(c, 'a', 'z') ||
      (In(c, 0x00C0, 0x024F) && c != 0xD7 && c != 0xF7) || In(c, 0x1E00, 0x1EFF) ||
      In(c, 0x0370, 0x03FF) || In(c, 0x0400, 0x04FF))
    return Script::Latin;
  return Script::Neutral;
}

// Spaces a line may break after, and that vanish at the end of a wrapped line.
bool IsBreakSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Closing punctuation, and the marks that lean on the character before them (the prolonged
// sound mark, iteration marks, small kana), must not start a line.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t k[] = {
      // 、。，．！？：；）］｝」』〉》】〕〗〙〛〞〟’”…‥⋯・ and the half-width ｡｣､･
      0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09, 0xFF3D, 0xFF5D,
      0x300D, 0x300F, 0x3009, 0x300B, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F,
      0x2019, 0x201D, 0x2026, 0x2025, 0x22EF, 0x30FB, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0x203C,
      0x2047, 0x2048, 0x2049,
      // ー々〻ゝゞヽヾ and the small kana
      0x30FC, 0x3005, 0x303B, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x3041, 0x3043, 0x3045, 0x3047,
      0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5,
      0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0xFF67, 0xFF68,
      0xFF69, 0xFF6A, 0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F, 0xFF70, ')', ',', '.', '!', '?', ':',
      ';', ']', '}', '%'};
  return std::find(std::begin(k), std::end(k), c) != std::end(k) || In(c, 0x31F0, 0x31FF);
}
// Opening punctuation must not end a line.
bool NoBreakAfter(char32_t c) {
  // （［｛「『〈《【〔〖〘〚〝‘“ and the half-width ｢
  static constexpr char32_t k[] = {0xFF08, 0xFF3B, 0xFF5B, 0x300C, 0x300E, 0x3008, 0x300A,
                                   0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0x2018,
                                   0x201C, 0xFF62, '(',    '[',    '{'};
  return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

// A dash or an ellipsis written as a pair (——, ……) is one mark.
bool PairedMark(char32_t c) {
  return c == 0x2014 || c == 0x2026 || c == 0x2E3A || c == 0x22EF;
}

bool CanBreakBetween(char32_t prev, char32_t c) {
  if (IsMark(c) || IsBreakSpace(c)) return false;
  // Whatever stands beside them, even a space.
  if (NoBreakBefore(c) || NoBreakAfter(prev)) return false;
  if (IsBreakSpace(prev)) return true;
  if (prev == c && PairedMark(c)) return false;
  return IsCjk(prev) || IsCjk(c);
}

// Characters a reader counts on a line: not spaces, combining marks or punctuation.
bool Counts(char32_t c) {
  return !IsBreakSpace(c) && !IsMark(c) && !NoBreakBefore(c) && !NoBreakAfter(c) &&
         !PairedMark(c) && Classify(c) != Script::Neutral;
}

// Which face draws a script: `display` puts Latin letters in the display face.
struct FacePick {
  bool traditional = false;
  bool display = false;
  FontFace operator()(Script s) const {
    if (s == Script::Arabic) return FontFace::Arabic;
    if (s == Script::Han) return traditional ? FontFace::HanTraditional : FontFace::HanSimplified;
    return display ? FontFace::Display : FontFace::Latin;
  }
};

// A logical stretch of a paragraph with one face, bidi level and look.
struct Segment {
  size_t begin, end;
  FontFace face;
  FriBidiLevel level;
  std::uint16_t look;
};

// One paragraph, analysed: bidi levels, a face per character, and its segments.
class Paragraph {
 public:
  Paragraph(const StyledText& text, size_t begin, size_t end, FacePick pick)
      : text_(text), begin_(begin), n_(end - begin) {
    ResolveLevels();
    ResolveFaces(pick);
    for (size_t i = 0; i < n_; ++i) {
      const std::uint16_t look = text_.look[begin_ + i];
      if (segments_.empty() || segments_.back().face != faces_[i] ||
          segments_.back().level != levels_[i] || segments_.back().look != look)
        segments_.push_back({i, i + 1, faces_[i], levels_[i], look});
      else
        segments_.back().end = i + 1;
    }
  }

  size_t size() const { return n_; }
  char32_t at(size_t i) const { return text_.chars[begin_ + i]; }
  const std::vector<Segment>& segments() const { return segments_; }
  const TextAttributes& look(const Segment& s) const { return text_.looks[s.look]; }

  // The font and the text to hand it for part of a segment. Only Arabic is shaped right to
  // left by HarfBuzz; other right-to-left stretches (spaces, brackets, CJK punctuation between
  // Arabic words) are reversed and mirrored here.
  TTF_Font* Piece(const Segment& s, size_t a, size_t b, std::string& out) const {
    const bool odd = s.level & 1;
    const bool shapeRtl = odd && s.face == FontFace::Arabic;
    const TextAttributes& l = look(s);
    TTF_Font* font = FontLibrary::Get(s.face, l.pixelSize, l.bold, shapeRtl);
    if (!font) font = FontLibrary::Get(FontFace::Latin, l.pixelSize, l.bold, false);
    out.clear();
    if (odd && !shapeRtl) {
      for (size_t i = b; i > a; --i) {
        FriBidiChar c = at(i - 1), m = c;
        fribidi_get_mirror_char(c, &m);
        RichText::Encode(m, out);
      }
    } else {
      for (size_t i = a; i < b; ++i) RichText::Encode(at(i), out);
    }
    return font;
  }

  // Width in pixels of characters [a, b) laid out on one line.
  int Width(size_t a, size_t b) const {
    int total = 0;
    std::string piece;
    for (const Segment& s : segments_) {
      const size_t pa = std::max(a, s.begin), pb = std::min(b, s.end);
      if (pa >= pb) continue;
      TTF_Font* font = Piece(s, pa, pb, piece);
      int w = 0;
      if (font && TTF_SizeUTF8(font, piece.c_str(), &w, nullptr) == 0) total += w;
    }
    return total;
  }

  // End of [a, b) without its trailing spaces.
  size_t TrimEnd(size_t a, size_t b) const {
    while (b > a && IsBreakSpace(at(b - 1))) --b;
    return b;
  }

  using Lines = std::vector<std::pair<size_t, size_t>>;

  // Breaks at `wrap` pixels where the rules allow. A paragraph whose last line would hold a
  // lone CJK character (with its punctuation, as "子。") is balanced instead: as many lines,
  // each inside the width, as even as they can be with more than that on the last one, so its
  // box keeps its size. Where no such breaking exists, first fit stands.
  Lines BreakLines(float wrap) const {
    if (wrap <= 0 || n_ == 0) return {{0, n_}};
    std::vector<Unit> units;
    size_t start = 0;
    for (size_t i = 1; i <= n_; ++i) {
      if (i < n_ && !CanBreakBetween(at(i - 1), at(i))) continue;
      const size_t visibleEnd = TrimEnd(start, i);
      units.push_back({start, i, Width(start, visibleEnd), Width(start, i)});
      start = i;
    }
    Lines lines = Greedy(units, wrap);
    if (lines.size() < 2 || !LoneLine(lines.back().first, lines.back().second)) return lines;
    if (std::optional<Lines> even = Balanced(units, wrap, lines.size())) return *even;
    return lines;
  }

 private:
  // A stretch between two places a line may break, with its width without and with its
  // trailing spaces.
  struct Unit {
    size_t a, b;
    int visible, full;
  };

  // First fit: each line takes units while they fit.
  Lines Greedy(const std::vector<Unit>& units, float wrap) const {
    Lines lines;
    size_t lineStart = 0;
    int lineWidth = 0;  // including the trailing spaces of units already placed
    for (const Unit& u : units) {
      if (lineStart < u.a && lineWidth + u.visible > wrap) {
        lines.push_back({lineStart, u.a});
        lineStart = u.a;
        lineWidth = 0;
      }
      if (lineStart == u.a && u.visible > wrap) {
        // A word wider than the box: cut it between characters rather than overflow, never
        // where a closing mark would start the next piece.
        const size_t ve = TrimEnd(u.a, u.b);
        size_t s = u.a;
        while (s < ve) {
          size_t e = s + 1;
          while (e < ve && (IsMark(at(e)) || Width(s, e + 1) <= wrap)) ++e;
          if (e >= ve) break;
          while (e > s + 1 && !CanCut(e)) --e;
          while (e < ve && !CanCut(e)) ++e;
          if (e >= ve) break;
          lines.push_back({s, e});
          s = e;
        }
        lineStart = s;
        lineWidth = Width(s, u.b);
        continue;
      }
      lineWidth += u.full;
    }
    lines.push_back({lineStart, n_});
    return lines;
  }

  // Inside a word wider than its box: a cut before `i` keeps marks with their letter and
  // closing and opening punctuation on their side.
  bool CanCut(size_t i) const {
    return !IsMark(at(i)) && !NoBreakBefore(at(i)) && !NoBreakAfter(at(i - 1));
  }

  // `count` lines of the units, each inside `wrap`, the last not a lone character, with the
  // least sum of squared room left at the lines' ends; nothing when there is no such breaking.
  std::optional<Lines> Balanced(const std::vector<Unit>& units, float wrap, size_t count) const {
    const size_t n = units.size();
    std::vector<double> before(n + 1, 0);  // full width of the units before each one
    for (size_t i = 0; i < n; ++i) before[i + 1] = before[i] + units[i].full;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // cost[k][j]: the best k lines holding the first j units; from[k][j]: where the k-th begins.
    std::vector<std::vector<double>> cost(count + 1, std::vector<double>(n + 1, kNone));
    std::vector<std::vector<size_t>> from(count + 1, std::vector<size_t>(n + 1, 0));
    cost[0][0] = 0;
    for (size_t k = 1; k <= count; ++k)
      for (size_t j = k; j <= n; ++j)
        for (size_t i = j; i-- > k - 1;) {
          // The line of units [i, j), its trailing spaces left out; wider as i goes down.
          const double width = before[j - 1] - before[i] + units[j - 1].visible;
          if (width > wrap) break;
          if (cost[k - 1][i] == kNone) continue;
          if (k == count && j == n && LoneLine(units[i].a, n_)) continue;
          const double c = cost[k - 1][i] + (wrap - width) * (wrap - width);
          if (c < cost[k][j]) {
            cost[k][j] = c;
            from[k][j] = i;
          }
        }
    if (cost[count][n] == kNone) return std::nullopt;
    Lines lines(count);
    for (size_t k = count, j = n; k > 0; j = from[k][j], --k)
      lines[k - 1] = {units[from[k][j]].a, j == n ? n_ : units[j].a};
    return lines;
  }

  // Whether [a, b) holds a single CJK character a reader counts.
  bool LoneLine(size_t a, size_t b) const {
    size_t counted = 0, cjk = 0;
    for (size_t i = a; i < b; ++i) {
      if (!Counts(at(i))) continue;
      ++counted;
      cjk += IsCjk(at(i));
    }
    return counted == 1 && cjk == 1;
  }

 public:
  // The line [a, b) as runs in display order, positioned from x = 0.
  LayoutLine BuildLine(size_t a, size_t b, const TextAttributes& base) const {
    b = TrimEnd(a, b);
    struct Part {
      const Segment* seg;
      size_t a, b;
    };
    std::vector<Part> parts;
    for (const Segment& s : segments_) {
      const size_t pa = std::max(a, s.begin), pb = std::min(b, s.end);
      if (pa < pb) parts.push_back({&s, pa, pb});
    }
    // Bidi rule L2: from the highest level down to the lowest odd one, reverse every maximal
    // sequence of parts at that level or higher.
    if (!parts.empty()) {
      int hi = 0, lowOdd = 127;
      for (const Part& p : parts) {
        hi = std::max<int>(hi, p.seg->level);
        if (p.seg->level & 1) lowOdd = std::min<int>(lowOdd, p.seg->level);
      }
      for (int lv = hi; lv >= lowOdd && lv > 0; --lv) {
        for (size_t i = 0; i < parts.size();) {
          if (parts[i].seg->level < lv) {
            ++i;
            continue;
          }
          size_t j = i;
          while (j < parts.size() && parts[j].seg->level >= lv) ++j;
          std::reverse(parts.begin() + i, parts.begin() + j);
          i = j;
        }
      }
    }
    LayoutLine line;
    int descent = 0, skip = 0;
    auto takeMetrics = [&](TTF_Font* f) {
      if (!f) return;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      descent = std::max(descent, -TTF_FontDescent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    };
    // The Arabic face declares room for stacks of marks that the game's texts never use, so
    // its own metrics space lines almost twice as far apart as Latin ones. Its lines take the
    // Latin face's metrics at the same size, with a little more room for the deeper
    // descenders and the dots above.
    auto takeArabicMetrics = [&](const TextAttributes& l) {
      TTF_Font* latin = FontLibrary::Get(FontFace::Latin, l.pixelSize, l.bold, false);
      if (!latin) return;
      line.ascent = std::max(line.ascent,
                             static_cast<int>(std::lround(TTF_FontAscent(latin) * kArabicAscent)));
      descent = std::max(descent,
                         static_cast<int>(std::lround(-TTF_FontDescent(latin) * kArabicDescent)));
      skip =
          std::max(skip, static_cast<int>(std::lround(TTF_FontLineSkip(latin) * kArabicLineSkip)));
    };
    for (const Part& p : parts) {
      GlyphRun run;
      run.font = Piece(*p.seg, p.a, p.b, run.utf8);
      run.look = look(*p.seg);
      if (run.font) TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, nullptr);
      run.x = line.width;
      line.width += run.width;
      if (p.seg->face == FontFace::Arabic)
        takeArabicMetrics(run.look);
      else
        takeMetrics(run.font);
      line.runs.push_back(std::move(run));
    }
    if (parts.empty())
      takeMetrics(FontLibrary::Get(FontFace::Latin, base.pixelSize, base.bold, false));
    line.height = std::max(skip, line.ascent + descent);
    return line;
  }

 private:
  void ResolveLevels() {
    levels_.assign(n_, 0);
    if (n_ == 0) return;
    std::vector<FriBidiChar> chars(text_.chars.begin() + begin_, text_.chars.begin() + begin_ + n_);
    std::vector<FriBidiCharType> types(n_);
    std::vector<FriBidiBracketType> brackets(n_);
    fribidi_get_bidi_types(chars.data(), n_, types.data());
    fribidi_get_bracket_types(chars.data(), n_, types.data(), brackets.data());
    // Auto direction: the first strong character decides, so Arabic paragraphs run right to left.
    FriBidiParType dir = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n_, &dir,
                                             levels_.data()))
      levels_.assign(n_, 0);
  }

  bool Provides(FontFace f, size_t i) const {
    const TextAttributes& l = text_.looks[text_.look[begin_ + i]];
    TTF_Font* font = FontLibrary::Get(f, l.pixelSize, false, false);
    return font && TTF_GlyphIsProvided32(font, at(i));
  }

  // Strong characters take their script's face; neutral ones (spaces, punctuation, symbols)
  // join the face before them when it has the glyph, so a run stays whole for shaping.
  void ResolveFaces(FacePick FaceOf) {
    std::vector<Script> scripts(n_);
    for (size_t i = 0; i < n_; ++i) scripts[i] = Classify(at(i));
    faces_.assign(n_, FontFace::Latin);
    for (size_t i = 0; i < n_; ++i) {
      const Script s = scripts[i];
      if (s != Script::Neutral && s != Script::Mark) {
        faces_[i] = FaceOf(s);
        continue;
      }
      if (i > 0 && (s == Script::Mark || Provides(faces_[i - 1], i))) {
        faces_[i] = faces_[i - 1];
        continue;
      }
      size_t j = i + 1;
      while (j < n_ && (scripts[j] == Script::Neutral || scripts[j] == Script::Mark)) ++j;
      if (j < n_ && Provides(FaceOf(scripts[j]), i)) {
        faces_[i] = FaceOf(scripts[j]);
        continue;
      }
      const FontFace han = FaceOf.traditional ? FontFace::HanTraditional : FontFace::HanSimplified;
      for (FontFace f : {FaceOf(Script::Latin), FontFace::Latin, han, FontFace::Arabic}) {
        if (Provides(f, i)) {
          faces_[i] = f;
          break;
        }
      }
    }
  }

  const StyledText& text_;
  size_t begin_, n_;
  std::vector<FriBidiLevel> levels_;
  std::vector<FontFace> faces_;
  std::vector<Segment> segments_;
};

TextAttributes BaseLook(const TextStyle& style) {
  TextAttributes base;
  base.color = style.color;
  // The display look is bold in every script: the display face only draws Latin letters, and
  // Arabic and Chinese titles in the regular cut read weaker than the Latin ones beside them.
  base.bold = style.bold || style.display;
  base.pixelSize =
      std::clamp(static_cast<int>(std::lround(style.pixelSize)), 1, RichText::kMaxPixelSize);
  return base;
}

// Calls `fn(begin, end)` for each paragraph; "\r\n" and "\n" both end one.
template <class F>
void ForEachParagraph(const StyledText& t, F&& fn) {
  size_t start = 0;
  for (size_t i = 0; i <= t.chars.size(); ++i) {
    if (i == t.chars.size() || t.chars[i] == '\n') {
      size_t end = i;
      if (end > start && t.chars[end - 1] == '\r') --end;
      fn(start, end);
      start = i + 1;
    }
  }
}

}  // namespace

Layout TextLayout::Build(const std::string& utf8, const TextStyle& style, bool traditional) {
  const TextAttributes base = BaseLook(style);
  const StyledText text = RichText::Parse(utf8, base, style.richText);
  Layout out;
  int widest = 0;
  ForEachParagraph(text, [&](size_t a, size_t b) {
    Paragraph p(text, a, b, FacePick{traditional, style.display});
    widest = std::max(widest, p.Width(0, p.TrimEnd(0, p.size())));
    for (auto [la, lb] : p.BreakLines(style.wrapWidth))
      out.lines.push_back(p.BuildLine(la, lb, base));
  });
  out.preferredWidth = static_cast<float>(widest);
  for (const LayoutLine& l : out.lines) out.width = std::max(out.width, l.width);
  if (style.wrapWidth > 0)
    out.width = std::max(out.width, static_cast<int>(std::ceil(style.wrapWidth)));
  const float spacing = std::max(0.0f, style.lineSpacing);
  int top = 0;
  for (size_t i = 0; i < out.lines.size(); ++i) {
    LayoutLine& l = out.lines[i];
    l.top = top;
    const int slack = out.width - l.width;
    l.left = style.align == TextStyle::Align::Left    ? 0
             : style.align == TextStyle::Align::Right ? slack
                                                      : slack / 2;
    out.height = top + l.height;
    top += static_cast<int>(std::lround(l.height * spacing));
  }
  return out;
}

float TextLayout::MeasurePreferred(const std::string& utf8, const TextStyle& style,
                                   bool traditional) {
  const StyledText text = RichText::Parse(utf8, BaseLook(style), style.richText);
  int widest = 0;
  ForEachParagraph(text, [&](size_t a, size_t b) {
    Paragraph p(text, a, b, FacePick{traditional, style.display});
    widest = std::max(widest, p.Width(0, p.TrimEnd(0, p.size())));
  });
  return static_cast<float>(widest);
}

}  // namespace fv
