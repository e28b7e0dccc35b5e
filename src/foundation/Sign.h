#pragma once
// The signposts to the seed seeker, the hunting game and the fishing game.

#include <functional>

#include "foundation/Selectable.h"
#include "platform/core/Component.h"

namespace flint {

enum class SignType { ToSeek = 0, ToHunt = 1, ToFish = 2 };

class Sign : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Sign"; }
  void Selected() override;

  SignType signType = SignType::ToSeek;
  // What each kind of sign opens; the seeker's panel and the two games fill these when they
  // exist.
  static inline std::function<void()> openSeeker, startHunting, startFishing;
};

}  // namespace flint
