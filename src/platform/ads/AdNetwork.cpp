#include "platform/ads/AdNetwork.h"

#include "platform/ads/AdSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"

namespace fv {
namespace {

std::unique_ptr<AdNetwork>& Slot() {
  static std::unique_ptr<AdNetwork> network;
  return network;
}

// A reset ends the network with the scenes, so no event of an old game reaches a new one.
[[maybe_unused]] const bool kResetWithEngine = Engine::AddResetStep("ads", [] { Slot().reset(); });

}  // namespace

AdNetwork& AdNetwork::Current() {
  if (!Slot()) Slot() = std::make_unique<SimulatedAdNetwork>(AdSettings::Current());
  return *Slot();
}

void AdNetwork::Use(std::unique_ptr<AdNetwork> network) {
  Slot() = std::move(network);
}

}  // namespace fv
