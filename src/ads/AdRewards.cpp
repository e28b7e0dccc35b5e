#include "ads/AdRewards.h"

#include "foundation/Modules.h"

namespace flint {

void AdRewards::Route(const std::string& status) {
  // The module that asked for the purpose pays it; "Null" and any other text have no owner.
  Modules::AdRewarded(status);
}

}  // namespace flint
