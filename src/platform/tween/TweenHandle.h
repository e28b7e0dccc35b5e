#pragma once
// A weak handle to a running tween.

#include <memory>

#include "platform/tween/TweenOptions.h"

namespace fv {

// Refers to a tween without owning it: the tween service (or a sequence) does. Empty by
// default; safe to keep after the tween ends, when every call does nothing.
class TweenHandle : public TweenOptions<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenNode> node) : TweenOptions(std::move(node)) {}
  // Forgets the tween (does not stop it).
  void reset() { node_.reset(); }
};

}  // namespace fv
