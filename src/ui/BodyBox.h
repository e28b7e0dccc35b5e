#pragma once
// A box that grows to hold its body text.

#include <string>

#include "platform/core/Component.h"

namespace fv {
class Text;
class RectTransform;
}  // namespace fv

namespace flint {

// Placed on a box (a bubble, a tip's plate) holding one body text: the text wraps at its own
// size and never shrinks, and the box grows taller, never below its authored height, to hold
// every line. Bubbles and tips shrank their text to one line instead, so the same bubble read at
// another size from one step or language to the next.
class BodyBox : public fv::Component {
 public:
  const char* TypeName() const override { return "BodyBox"; }
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

  // Makes `text`, a child of this box, its body text; `padding` is kept above and below it.
  void Hold(fv::Text* text, float padding);
  // Fits now if the text or its width changed.
  void Fit();
  // Fits every box of the active scene, shown or not (after a change of language).
  static void FitAll();

 private:
  fv::Text* text_ = nullptr;
  float padding_ = 0;
  float authoredHeight_ = 0;
  std::string fitted_;
  float fittedWidth_ = -1;
};

}  // namespace flint
