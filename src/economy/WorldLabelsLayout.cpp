// Small plates under the buildings and workers: name and level on the first row, the building's
// attribute or the worker's vitality on the second.

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "economy/UIBuildingPanel.h"
#include "economy/UINPCDetail.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainSceneContext.h"
#include "ui/UiKit.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

using fv::TextAnchor;

constexpr float kPlateHeight = 90;
constexpr float kFirstRowY = 20;
constexpr float kSecondRowY = -22;
// A building's plate: its attribute's name ("Capacidade do depósito") needs the room at the
// readable size, beside a value of up to six digits. Every word keeps inside the plate's inner
// border, whose rounded corners reach in further at the rows' heights than at its middle.
constexpr float kBuildingPlateWidth = 460;
constexpr float kAttribWidth = 300;
constexpr float kAttribCentre = 33 + kAttribWidth / 2;

fv::RectTransform* Plate(MainSceneContext& ctx, const std::string& name, fv::Transform* target,
                         fv::Vector2 offset, float width) {
  // Solid, so no fence or grass behind shows through the words.
  fv::Image* plate = kit::Image(ctx.worldLabels, name, "ui/name_plate.svg", kit::kCenter, {0, 0},
                                {width, kPlateHeight});
  plate->SetRaycastTarget(false);
  auto* follow = plate->gameObject()->AddComponent<WorldFollower>();
  follow->target = target;
  follow->worldOffset = offset;
  return plate->rectTransform();
}

void BuildWorldLabels(MainSceneContext& ctx) {
  // Building plates sit at their building's foot, a little right of its middle, towards the
  // open side of the area.
  for (Building* b : ctx.gameManager->buildingList) {
    fv::RectTransform* plate = Plate(ctx, b->gameObject()->name() + "Info", b->transform(),
                                     {1.0f, -2.1f}, kBuildingPlateWidth);
    auto* info = plate->gameObject()->AddComponent<BuildingInfo>();
    info->building = b;
    fv::Text* name =
        kit::Localized(plate, "Name", "", 28, kit::colors::kCream, TextAnchor::MiddleLeft,
                       kit::kLeft, {158, kFirstRowY}, {250, 44});
    info->buildingName = name->gameObject()->GetComponent<fv::LocalizedText>();
    // Room for three digits: the harvest house climbs past level 100.
    kit::Localized(plate, "LevelLabel", "LevelShort", 24, kit::colors::kCream,
                   TextAnchor::MiddleRight, kit::kRight, {-136, kFirstRowY}, {80, 44});
    info->levelText = kit::Label(plate, "Level", "", 28, kit::colors::kCream,
                                 TextAnchor::MiddleRight, kit::kRight, {-64, kFirstRowY}, {64, 44});
    fv::Text* attrib =
        kit::Localized(plate, "AttribLabel", "", 24, kit::colors::kCream, TextAnchor::MiddleLeft,
                       kit::kLeft, {kAttribCentre, kSecondRowY}, {kAttribWidth, 40});
    info->attribText = attrib->gameObject()->GetComponent<fv::LocalizedText>();
    info->attribValueText =
        kit::Label(plate, "AttribValue", "", 26, kit::colors::kCream, TextAnchor::MiddleRight,
                   kit::kRight, {-95, kSecondRowY}, {120, 40});
  }
  // A worker's plate under his feet would lie over the plot he works or walks past: it steps
  // aside (hides) while it would cover one.
  std::vector<fv::Ref<fv::SpriteRenderer>> plots;
  for (fv::SpriteRenderer* r :
       ctx.world->gameObject()->GetComponentsInChildren<fv::SpriteRenderer>(true))
    if (r->gameObject()->tag() == "Ground") plots.emplace_back(r);
  for (NPC* npc : ctx.gameManager->npcList) {
    fv::RectTransform* plate =
        Plate(ctx, npc->gameObject()->name() + "Info", npc->transform(), {0, -1.2f}, 360);
    plate->gameObject()->GetComponent<WorldFollower>()->keepOff = plots;
    auto* info = plate->gameObject()->AddComponent<NPCInfo>();
    info->npc = npc;
    fv::Text* name =
        kit::Localized(plate, "Name", "", 26, kit::colors::kCream, TextAnchor::MiddleLeft,
                       kit::kLeft, {136, kFirstRowY}, {224, 44});
    info->npcName = name->gameObject()->GetComponent<fv::LocalizedText>();
    kit::Localized(plate, "LevelLabel", "LevelShort", 24, kit::colors::kCream,
                   TextAnchor::MiddleRight, kit::kRight, {-104, kFirstRowY}, {80, 44});
    info->levelText = kit::Label(plate, "Level", "", 28, kit::colors::kCream,
                                 TextAnchor::MiddleRight, kit::kRight, {-44, kFirstRowY}, {40, 44});
    kit::Image(plate, "VitalityIcon", "ui/icon_vitality.svg", kit::kLeft, {40, kSecondRowY},
               {36, 36})
        ->SetRaycastTarget(false);
    info->staminaText =
        kit::Label(plate, "Stamina", "", 26, kit::colors::kCream, TextAnchor::MiddleLeft,
                   kit::kLeft, {170, kSecondRowY}, {200, 40});
  }
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "world labels"; }
  void Build(MainSceneContext& ctx) override { BuildWorldLabels(ctx); }
};

}  // namespace

GameModule& WorldLabelsModule() {
  static Module module;
  return module;
}

}  // namespace flint
