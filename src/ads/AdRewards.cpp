/*
 * Turns the purpose text of a finished advertisement into one call: two purposes go straight to a
 * panel reached through UIMrg, the others leave through ModuleLinks by AdType.
 */
#include "ads/AdRewards.h"

#include "altar/UISacrificePanel.h"
#include "farming/UIGroundDetailPanel.h"
#include "foundation/AdType.h"
#include "foundation/ModuleLinks.h"
#include "ui/UIMrg.h"

namespace flint {
namespace {

void CallLink(AdType type) {
  ModuleLinks::Call(ModuleLinks::OnAdRewarded(type));
}

}  // namespace

void AdRewards::Route(const std::string& status) {
  UIMrg* panels = UIMrg::Instance();
  if (status == "Replenish") {
    CallLink(AdType::Replenish);
  } else if (status == "GroundUpgrade") {
    // Both the manager and its panel pointer are tested, so a null one ends the route here with no
    // call.
    if (panels && panels->groundDetailPanel) panels->groundDetailPanel->AdUpgradeGround();
  } else if (status == "Sacrifice") {
    if (panels && panels->sacrificePanel) panels->sacrificePanel->SacrificeResult();
  } else if (status == "AddVitality") {
    CallLink(AdType::AddVitality);
  } else if (status == "OffLine") {
    CallLink(AdType::OffLine);
  } else if (status == "BoxReward") {
    CallLink(AdType::BoxReward);
  }
}

}  // namespace flint
