#include "ui/Sign.h"

#include "foundation/Modules.h"

namespace flint {

void Sign::Selected() {
  // The module of the place the sign leads to opens it by the sign's name.
  Modules::Open(SignName(signType));
}

}  // namespace flint
