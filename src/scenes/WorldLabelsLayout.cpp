// Small plates under the buildings and workers with their name and level.

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "economy/UIBuildingPanel.h"
#include "economy/UINPCDetail.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/UiKit.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

using fv::TextAnchor;

// The plate shared by buildings and workers: fixed height, width by kind. Its own position is left
// at zero because the follower is what ties it to `target`, at an offset in world units. It takes
// no taps, so it can't block the object behind it.
fv::RectTransform* Plate(MainSceneContext& ctx, const std::string& name, fv::Transform* target, fv::Vector2 offset,
                         float width) {
  fv::Image* plate = kit::Image(ctx.worldLabels, name, "ui/counter_bg.svg", kit::kCenter, {0, 0}, {width, 64});
  plate->SetRaycastTarget(false);
  plate->SetAlpha(0.85f);
  auto* follow = plate->gameObject()->AddComponent<WorldFollower>();
  follow->target = target;
  follow->worldOffset = offset;
  return plate->rectTransform();
}

}  // namespace

// Walks the manager's two lists, so the buildings and workers must be placed first; one added
// later gets no plate.
void BuildWorldLabels(MainSceneContext& ctx) {
  // Building plates sit right of their building's middle: the buildings stand at the left of
  // their areas, where the main screen's round buttons would cover a centred plate's name.
  for (Building* b : ctx.gameManager->buildingList) {
    // A building's picture is 3.6 high, so -2.1 puts the plate's middle 0.3 below its lower edge.
    fv::RectTransform* plate = Plate(ctx, b->gameObject()->name() + "Info", b->transform(), {1.0f, -2.1f}, 400);
    auto* info = plate->gameObject()->AddComponent<BuildingInfo>();
    info->building = b;
    // Left empty here; the info component gets the text to fill.
    fv::Text* name = kit::Localized(plate, "Name", "", 28, kit::colors::kCream, TextAnchor::MiddleLeft, kit::kLeft,
                                    {145, 0}, {250, 56});
    info->buildingName = name->gameObject()->GetComponent<fv::LocalizedText>();
    kit::Localized(plate, "LevelLabel", "LevelShort", 24, kit::colors::kCream, TextAnchor::MiddleRight, kit::kRight,
                   {-95, 0}, {80, 56});
    // The number is a text apart from the translated "LevelShort" before it, so a new level
    // changes only this one.
    info->levelText = kit::Label(plate, "Level", "", 28, kit::colors::kCream, TextAnchor::MiddleRight, kit::kRight,
                                 {-30, 0}, {40, 56});
  }
  for (NPC* npc : ctx.gameManager->npcList) {
    // Workers are 2.2 high at 0.8 scale, so their feet are 0.88 below the middle and the plate's
    // middle sits 0.32 under them.
    fv::RectTransform* plate = Plate(ctx, npc->gameObject()->name() + "Info", npc->transform(), {0, -1.2f}, 360);
    auto* info = plate->gameObject()->AddComponent<NPCInfo>();
    info->npc = npc;
    // The x is half the box's width plus 20 (112 + 20), as on the building plate (125 + 20);
    // change the two numbers together to keep the margin.
    fv::Text* name = kit::Localized(plate, "Name", "", 26, kit::colors::kCream, TextAnchor::MiddleLeft, kit::kLeft,
                                    {132, 0}, {224, 56});
    info->npcName = name->gameObject()->GetComponent<fv::LocalizedText>();
    kit::Localized(plate, "LevelLabel", "LevelShort", 24, kit::colors::kCream, TextAnchor::MiddleRight, kit::kRight,
                   {-88, 0}, {80, 56});
    info->levelText = kit::Label(plate, "Level", "", 28, kit::colors::kCream, TextAnchor::MiddleRight, kit::kRight,
                                 {-28, 0}, {40, 56});
  }
}

}  // namespace flint
