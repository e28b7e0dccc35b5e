/*
 * Passes a press on to Mining's Selected, if a Mining exists.
 */
#include "harvest/StoneStorageTap.h"

#include "harvest/Mining.h"

namespace flint {

void StoneStorageTap::OnMouseDown() {
  if (Mining* mining = Mining::Instance()) mining->Selected();
}

}  // namespace flint
