/*
 * Keeps a building's level, its look and the price of its next level. Awake must run first: it
 * settles buildingData, which the other methods use without a null test, and reads the stored
 * level. An upgrade then raises the level, stores it, renews the look and tells the module the
 * building serves.
 */
#include "economy/Building.h"

#include <algorithm>

#include "economy/EconomyContent.h"
#include "economy/EconomyRecords.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "foundation/Common.h"
#include "foundation/Modules.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/UIMrg.h"

namespace flint {

void Building::Awake() {
  if (!buildingData) buildingData = EconomyContent::Get().Building(gameObject()->name());
  if (!buildingData) {
    fv::Log::Error("no building data for {}", gameObject()->name());
    // Static, because buildingData keeps pointing at it after Awake returns; every building
    // without data shares it.
    static const BuildingData kFallback;
    buildingData = &kFallback;
  }
  spriteRenderer = gameObject()->GetComponent<fv::SpriteRenderer>();
  const std::string& name = gameObject()->name();
  level = Common::ReadStoredInRange(EconomyRecords::BuildingLevel(name), 1, buildingData->maxLevel);
  SwitchSprite();
}

void Building::SwitchSprite() {
  // Only the top look is ever set; below that level the renderer keeps the sprite it has. The size
  // test guards the read of index 1.
  if (level >= kTopLookLevel && spriteRenderer && buildingData->spriteList.size() > 1)
    spriteRenderer->SetSprite(fv::Sprite::Load(buildingData->spriteList[1]));
}

int Building::AttribValue(int nowLevel) const {
  return buildingData->AttribAt(nowLevel);
}

int Building::StoredLevel(const std::string& object, const BuildingData& data) {
  // The inner max keeps the upper bound from falling below 1, which std::clamp requires. With a
  // maxLevel of 20, a stored 0 gives 1 and a stored 35 gives 20.
  return std::clamp(EconomyRecords::BuildingLevel(object).Get(), 1, std::max(data.maxLevel, 1));
}

// The price grows in a straight line: a need of 100 with a growth of 50 costs 250 at level 3.
// Saturating arithmetic keeps a huge price at the limit instead of wrapping to a small or negative
// one.
int Building::NeedResources(ResourcesType res, int nowLevel) const {
  const BuildingData& d = *buildingData;
  switch (res) {
    case ResourcesType::Meat:
      return fv::SaturatingAdd(d.needMeat, fv::SaturatingMul(nowLevel, d.growthMeat));
    case ResourcesType::Wood:
      return fv::SaturatingAdd(d.needWood, fv::SaturatingMul(nowLevel, d.growthWood));
    case ResourcesType::Stone:
      return fv::SaturatingAdd(d.needStone, fv::SaturatingMul(nowLevel, d.growthStone));
  }
  return 0;
}

void Building::JudgeUpgrade() {
  GameManager* gm = GameManager::Instance();
  if (!tip || !gm || !gm->meat || !gm->wood || !gm->stone) return;
  const bool affordable = gm->meat->count >= NeedResources(ResourcesType::Meat, level) &&
                          gm->wood->count >= NeedResources(ResourcesType::Wood, level) &&
                          gm->stone->count >= NeedResources(ResourcesType::Stone, level);
  tip->SetActive(affordable);
}

void Building::Selected() {
  UIMrg* mrg = UIMrg::Instance();
  if (mrg && mrg->BuildingPanel()) mrg->BuildingPanel()->Active(this);
}

// Neither checks nor takes the price; that is left to the caller. At the top level it changes
// nothing.
void Building::Upgrade() {
  if (level >= buildingData->maxLevel) return;
  ++level;
  EconomyRecords::BuildingLevel(gameObject()->name()).Set(level);
  SwitchSprite();
  // The module whose yield this building sets follows it (more plots, more room).
  Modules::BuildingUpgraded(buildingData->type, level);
}

}  // namespace flint
