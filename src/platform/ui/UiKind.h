#pragma once
// The interface's component types that its per-frame passes look for on every element.

#include <cstdint>

#include "platform/core/Component.h"

namespace fv {

// Values of Component::kind() for the interface. Graphic covers its subclasses (Image, Text).
enum UiKind : uint8_t {
  kRectTransformKind = 1,
  kGraphicKind,
  kCanvasGroupKind,
  kRectMaskKind,
};

// `c` as a T when it is one (T is RectTransform, Graphic, CanvasGroup or RectMask), else null.
template <class T>
T* AsUi(Component* c) {
  return c && c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* AsUi(const Component* c) {
  return c && c->kind() == T::kKind ? static_cast<const T*>(c) : nullptr;
}

}  // namespace fv
