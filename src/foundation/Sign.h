#pragma once
// The signposts to the seed seeker, the hunting game and the fishing game.

#include "foundation/Selectable.h"
#include "platform/core/Component.h"

namespace flint {

enum class SignType { ToSeek = 0, ToHunt = 1, ToFish = 2 };

class Sign : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Sign"; }
  void Selected() override;

  SignType signType = SignType::ToSeek;
};

}  // namespace flint
