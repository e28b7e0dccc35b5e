#pragma once
// Typed text: a string revealed one character at a time, rich-text tags kept whole.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace fv {

// Types `fullText` over the tween's duration, replacing the text the target held at the start.
// Characters are UTF-8 code points and tags such as <color=#ff0000> and </b> are never cut.
class TextTween : public TweenNode {
 public:
  TextTween(std::function<std::string()> getter, std::function<void(std::string)> setter,
            std::string fullText);

  // One piece of a text: a visible character or a whole tag.
  struct Piece {
    size_t begin, length;
    bool tag;
  };
  // Splits `text` into characters and tags. A tag is '<', an optional '/', a letter, then
  // anything up to the next '>' on the line; any other '<' is an ordinary character.
  static std::vector<Piece> Split(std::string_view text);
  // Visible characters of `text`.
  static int CountCharacters(std::string_view text);
  // What a typing animation shows after `shown` characters of `full`, the rest of `previous`
  // after it: the tags between revealed characters are kept.
  static std::string Reveal(std::string_view full, int shown, std::string_view previous = {});

 protected:
  void Begin() override;
  void ApplyProgress(float p) override;

 private:
  std::function<std::string()> getter_;
  std::function<void(std::string)> setter_;
  std::string full_, previous_;
  int count_ = 0;
  int shown_ = 0;
};

}  // namespace fv
