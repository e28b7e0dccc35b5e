/*
 * Brings a worker up from its stored level and vitality and keeps both within range. Waking
 * settles the authored data first, then the level, then the maximum vitality that follows from
 * that level, and last the vitality, held within that maximum. Later changes are made on the
 * object and written to the store in the same call.
 */
#include "economy/NPC.h"

#include <algorithm>
#include <cmath>

#include "economy/EconomyContent.h"
#include "economy/EconomyRecords.h"
#include "economy/UINPCDetail.h"
#include "foundation/CameraObj.h"
#include "foundation/Common.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "ui/UIMrg.h"

namespace flint {

void NPC::Awake() {
  if (!NPCData) NPCData = EconomyContent::Get().Worker(gameObject()->name());
  if (!NPCData) {
    fv::Log::Error("no worker data for {}", gameObject()->name());
    // The other methods read NPCData without a null check, so an unknown worker gets default
    // figures, static so that the pointer stays valid.
    static const flint::NPCData kFallback;
    NPCData = &kFallback;
  }
  ani = gameObject()->GetComponent<fv::Animator>();
  cameraObj = gameObject()->GetComponent<CameraObj>();
  if (!cameraObj) cameraObj = gameObject()->AddComponent<CameraObj>();
  const std::string& name = gameObject()->name();
  level = Common::ReadStoredInRange(EconomyRecords::WorkerLevel(name), 1, kMaxLevel);
  maxVitality = MaxVitalityAt(level);
  nowVitality =
      Common::ReadStoredInRange(EconomyRecords::WorkerVitality(name, maxVitality), 0, maxVitality);
}

int NPC::MaxVitalityAt(int atLevel) const {
  return NPCData->vitality + atLevel * NPCData->vitalityGrowth;
}

void NPC::VitalityCount(int value) {
  nowVitality = std::clamp(fv::SaturatingAdd(nowVitality, value), 0, maxVitality);
  EconomyRecords::WorkerVitality(gameObject()->name(), maxVitality).Set(nowVitality);
}

void NPC::Upgrade() {
  if (level >= kMaxLevel) return;
  ++level;
  EconomyRecords::WorkerLevel(gameObject()->name()).Set(level);
  // The gain raises both figures, so vitality already spent stays spent: 50 of 120 with a growth
  // of 20 becomes 70 of 140.
  const int grown = MaxVitalityAt(level) - maxVitality;
  maxVitality += grown;
  nowVitality += grown;
  // Stored at once: a restart right after an upgrade must not lose the grown vitality.
  EconomyRecords::WorkerVitality(gameObject()->name(), maxVitality).Set(nowVitality);
}

int NPC::HarvestCount() const {
  return NPCData->HarvestAt(level);
}

int NPC::StoredLevel(const std::string& object) {
  return std::clamp(EconomyRecords::WorkerLevel(object).Get(), 1, kMaxLevel);
}

int NPC::UpgradePrice() const {
  // The exponent is the level being bought: at level 1 with a coefficient of 1.5 the price is 160
  // * 1.5^2 = 360.
  return fv::SaturatingRound<int>(
      std::floor(160.0 * std::pow(NPCData->upgradeCoef, static_cast<double>(level + 1))));
}

void NPC::Selected() {
  UIMrg* mrg = UIMrg::Instance();
  if (mrg && mrg->NPCDetail()) mrg->NPCDetail()->Active(this);
}

}  // namespace flint
