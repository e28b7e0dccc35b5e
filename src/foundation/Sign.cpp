#include "foundation/Sign.h"

namespace flint {

void Sign::Selected() {
  const std::function<void()>* action = nullptr;
  switch (signType) {
    case SignType::ToSeek: action = &openSeeker; break;
    case SignType::ToHunt: action = &startHunting; break;
    case SignType::ToFish: action = &startFishing; break;
  }
  if (action && *action) (*action)();
}

}  // namespace flint
