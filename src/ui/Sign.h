#pragma once
// The signposts to the seed seeker, the hunting game and the fishing game.

#include <array>
#include <string>
#include <string_view>

#include "foundation/Selectable.h"
#include "platform/core/Component.h"

namespace flint {

enum class SignType { ToSeek = 0, ToHunt = 1, ToFish = 2 };

inline constexpr std::array<std::string_view, 3> kSignNames = {"ToSeek", "ToHunt", "ToFish"};

// The sign's type name, which is also what the module of its place opens it by.
inline std::string SignName(SignType type) {
  return std::string(kSignNames[static_cast<size_t>(type)]);
}

class Sign : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Sign"; }
  void Selected() override;

  SignType signType = SignType::ToSeek;
};

}  // namespace flint
