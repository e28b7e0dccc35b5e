#pragma once
// Widens a box to the width its text needs.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fv {

class Text;

// Every frame, when the target text's content differs from the one last fitted, sets this
// object's rectangle width to the text's preferred width and keeps its height. Setting the
// same text again does not resize.
class TextContentSizeFitter : public Component {
 public:
  TextContentSizeFitter();
  ~TextContentSizeFitter() override;
  const char* TypeName() const override { return "TextContentSizeFitter"; }

  // The label whose width this box follows.
  Ref<Text> m_targetText;
  // The text last fitted.
  std::string m_old;

  // Fits now if the text changed.
  void Fit();
  void LateUpdate() override { Fit(); }
  // Fits every live fitter (before layouts, raycasts and drawing).
  static void FitAll();
};

}  // namespace fv
