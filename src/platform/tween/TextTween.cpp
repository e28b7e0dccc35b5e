#include "platform/tween/TextTween.h"

#include <algorithm>
#include <cmath>

namespace fv {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts as one
// character so broken input still advances.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

size_t TagLength(std::string_view text, size_t at) {
  size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  if (i >= text.size() || !IsAsciiLetter(text[i])) return 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '>') return i - at + 1;
    if (text[i] == '<' || text[i] == '\n') return 0;
  }
  return 0;
}

}  // namespace

std::vector<TextTween::Piece> TextTween::Split(std::string_view text) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (size_t n = TagLength(text, i)) {
        pieces.push_back({i, n, true});
        i += n;
        continue;
      }
    }
    const size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    pieces.push_back({i, n, false});
    i += n;
  }
  return pieces;
}

int TextTween::CountCharacters(std::string_view text) {
  int n = 0;
  for (const Piece& p : Split(text)) n += p.tag ? 0 : 1;
  return n;
}

std::string TextTween::Reveal(std::string_view full, int shown, std::string_view previous) {
  std::string out;
  int seen = 0;
  if (shown > 0) {
    for (const Piece& p : Split(full)) {
      // Stop at the first character past the revealed ones; tags right after the last revealed
      // character (its closing tag, usually) still go out.
      if (!p.tag && seen == shown) break;
      out.append(full.substr(p.begin, p.length));
      if (!p.tag) ++seen;
    }
  }
  if (!previous.empty()) {
    int skipped = 0;
    for (const Piece& p : Split(previous)) {
      if (p.tag) continue;  // the old text's styling does not carry over into the new text
      if (skipped++ < shown) continue;
      out.append(previous.substr(p.begin, p.length));
    }
  }
  return out;
}

TextTween::TextTween(std::function<std::string()> getter, std::function<void(std::string)> setter,
                     std::string fullText)
    : getter_(std::move(getter)), setter_(std::move(setter)), full_(std::move(fullText)) {
  count_ = CountCharacters(full_);
}

void TextTween::Begin() {
  if (getter_) previous_ = getter_();
  shown_ = 0;  // the old text is what shows until the first character is typed
}

void TextTween::ApplyProgress(float p) {
  if (!setter_) return;
  const int shown =
      p >= 1.f ? count_ : std::clamp(static_cast<int>(std::floor(p * count_)), 0, count_);
  // Text is rebuilt only when another character shows, not every frame.
  if (shown == shown_) return;
  shown_ = shown;
  setter_(shown == count_ ? full_ : shown == 0 ? previous_ : Reveal(full_, shown, previous_));
}

}  // namespace fv
