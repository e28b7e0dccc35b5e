#include "ui/TopInset.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/WidthFit.h"

namespace flint {

void TopInset::Awake() {
  if (auto* rect = dynamic_cast<fv::RectTransform*>(transform()))
    authoredY_ = rect->anchoredPosition().y;
  Fit();
}

void TopInset::Update() {
  Fit();
}

void TopInset::Fit() {
  const float width = fv::Canvas::CanvasSize().x;
  if (width == fittedWidth_) return;
  auto* rect = dynamic_cast<fv::RectTransform*>(transform());
  if (!rect || width <= 0) return;
  fittedWidth_ = width;
  // The canvas is always 1920 high, so a narrower canvas is a taller screen. Only the height
  // moves: the main screen slides the counters sideways to hide them.
  const bool tall = width < WidthFit::kDesignWidth - 1.0f;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, authoredY_ - (tall ? margin : 0.0f)});
}

}  // namespace flint
