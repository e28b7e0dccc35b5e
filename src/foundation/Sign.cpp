/*
 * Turns a tap on a signpost into a call through the module link for its type; an unfilled link
 * makes the tap do nothing.
 */
#include "foundation/Sign.h"

#include "foundation/ModuleLinks.h"

namespace flint {

void Sign::Selected() {
  switch (signType) {
    case SignType::ToSeek:
      ModuleLinks::Call(ModuleLinks::openSeeker);
      break;
    case SignType::ToHunt:
      ModuleLinks::Call(ModuleLinks::startHunting);
      break;
    case SignType::ToFish:
      ModuleLinks::Call(ModuleLinks::startFishing);
      break;
  }
}

}  // namespace flint
