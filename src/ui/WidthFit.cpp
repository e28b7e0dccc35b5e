/*
 * Compares the canvas size on every update and lays the layer out again only when it has changed.
 */
#include "ui/WidthFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace flint {

void WidthFit::Awake() {
  Fit();
}

void WidthFit::Update() {
  Fit();
}

void WidthFit::Fit() {
  const fv::Vector2 canvas = fv::Canvas::CanvasSize();
  if (canvas.x == fittedFor_.x && canvas.y == fittedFor_.y) return;
  auto* rect = dynamic_cast<fv::RectTransform*>(transform());
  if (!rect || canvas.x <= 0 || canvas.y <= 0) return;
  // Stored only past the checks, so an empty canvas is tried again next update.
  fittedFor_ = canvas;
  // A canvas 864 wide with minWidth 1080 gives 0.8, and 864 / 0.8 restores 1080.
  const float scale = std::min(1.0f, canvas.x / minWidth);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({canvas.x / scale, canvas.y / scale});
  rect->SetAnchoredPosition({0, 0});
  rect->SetLocalScale({scale, scale, 1});
  rect->RefreshLayout();
}

}  // namespace flint
