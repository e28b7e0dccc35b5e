// The pen: its animal figures with their bars and labels, the empty-pen hint and the animal
// choice.

#include <memory>

#include "cooking/Item.h"
#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "foundation/CameraObj.h"
#include "foundation/PoolManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/UISelectAnimalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/PanelShell.h"
#include "scenes/UiKit.h"
#include "ui/UIMrg.h"
#include "ui/WorldFollower.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kCream;
using kit::colors::kInk;

constexpr int kPenArea = 1;
// Two of each kind fill a level-1 pen; more are made when the pen grows.
constexpr int kPenPoolSize = 2;
// Figures stand in front of the pen's fence, their bars and markers over them.
constexpr int kFigureOrder = 15;
constexpr int kBarOrder = 17;
constexpr int kTipOrder = 19;
// The art is 260 × 180 pixels; at the pen scale a figure is about 2.4 units long.
constexpr fv::Vector2 kFigureSize{3.4f, 2.35f};
constexpr fv::Vector2 kTapSize{2.6f, 2.0f};
constexpr float kBarWidth = 1.6f;
constexpr float kBarY = 1.55f;

using kit::Sprite;

fv::Text* FollowingLabel(fv::Transform* labels, const std::string& name, fv::Transform* target,
                         fv::Vector2 offset) {
  fv::Text* t = kit::FollowingLabel(labels, name, target, offset, 30);
  t->gameObject()->SetActive(false);
  return t;
}

// One pen figure: the animated body that is tapped, a bar over it that is mirrored back when
// the body faces right, and two labels on the interface layer that follow the bar.
std::unique_ptr<fv::Template> PenTemplate(const AnimalData& kind, fv::Ref<fv::Transform> labels) {
  const std::string name = kind.name, controller = kind.penController;
  return std::make_unique<fv::Template>(
      name, [name, controller, labels](fv::Scene& s, fv::Transform* parent) {
        fv::GameObject* go = s.CreateObject(name, parent);
        go->SetTag("Animal");
        go->transform()->SetLocalScale({Animal::kPenScale, Animal::kPenScale, 1});
        auto* body = go->AddComponent<fv::SpriteRenderer>();
        body->SetSize(kFigureSize);
        body->SetSortingOrder(kFigureOrder);
        auto* animator = go->AddComponent<fv::Animator>();
        animator->LoadController(controller);
        go->AddComponent<fv::BoxCollider2D>()->size = kTapSize;
        go->AddComponent<CameraObj>();
        auto* animal = go->AddComponent<Animal>();
        animal->animator = animator;

        fv::GameObject* bar = s.CreateObject("Bar", go->transform());
        bar->transform()->SetLocalPosition({0, kBarY, 0});
        animal->barParent = bar->transform();
        fv::SpriteRenderer* track = Sprite(s, bar->transform(), "ProgressBar", "ui/progress_bg.svg",
                                           {0, 0}, {kBarWidth, 0.24f}, kBarOrder);
        animal->slider = track->gameObject()->AddComponent<WorldSlider>();
        animal->slider->width = kBarWidth;
        animal->slider->fill = Sprite(s, track->transform(), "Fill", "ui/progress_fill.svg", {0, 0},
                                      {kBarWidth, 0.24f}, kBarOrder + 1)
                                   ->transform();
        animal->harvestTip = Sprite(s, bar->transform(), "HarvestTip", "ui/harvest_tip.svg",
                                    {0, 0.35f}, {1.3f, 1.3f}, kTipOrder)
                                 ->gameObject();
        animal->harvestTip->SetActive(false);
        if (labels) {
          // Labels sit in world offsets from the bar, which is already 0.7 × its local height.
          animal->timeText =
              FollowingLabel(labels.get(), name + "Time", bar->transform(), {-0.5f, 0.4f});
          animal->countText =
              FollowingLabel(labels.get(), name + "Counter", bar->transform(), {0.75f, 0.4f});
        }
        return go;
      });
}

void BuildPen(MainSceneContext& ctx) {
  fv::GameObject* root = ctx.scene.CreateObject("Livestock", ctx.areas[kPenArea]);
  auto* hm = root->AddComponent<HusbandryManager>();
  const HusbandryContent& content = HusbandryContent::Get();
  for (Building* b : ctx.gameManager->buildingList)
    if (b->gameObject()->name() == content.house) hm->husbandryHouse = b;
  hm->minWalkRange = {content.minWalk.x, content.minWalk.y, 0};
  hm->maxWalkRange = {content.maxWalk.x, content.maxWalk.y, 0};
  // The catalogue is taken here rather than on creation so each kind carries its pooled figure.
  hm->animalDatas = content.animals;
  fv::Ref<fv::Transform> labels(ctx.worldLabels);
  for (AnimalData& kind : hm->animalDatas) {
    hm->templates.push_back(PenTemplate(kind, labels));
    kind.template_ = hm->templates.back().get();
    ctx.pools->AnimalPools.emplace_back(kind.template_, kPenPoolSize);
  }

  // The hint floats over the pen's middle while the pen is empty.
  fv::Transform* pen = ctx.areas[kPenArea]->Find("Pen");
  fv::Image* hint =
      kit::Image(ctx.worldLabels, "PenHint", "ui/tip_bg.svg", kit::kCenter, {0, 0}, {560, 110});
  hint->SetRaycastTarget(false);
  kit::Localized(hint->transform(), "Text", "PenHint", 36, kCream, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, 0}, {520, 100});
  auto* follow = hint->gameObject()->AddComponent<WorldFollower>();
  follow->target = pen;
  follow->worldOffset = {0, 0.2f};
  hint->gameObject()->SetActive(false);
  hm->animalTip = hint->gameObject();
}

void BuildSelectAnimalPanel(MainSceneContext& ctx) {
  auto* p =
      kit::DimmedPanel<UISelectAnimalPanel>(ctx, "SelectAnimalPanel", {920, 1100}, "SelectAnimal");
  fv::Transform* w = p->win;
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Animal) p->animalList.push_back(kit::ItemEntry(w, item.get()));
  fv::RectTransform* nothing = kit::Rect(w, "Nothing", kit::kCenter, {0, 60}, {800, 500});
  kit::Image(nothing, "Icon", "icons/animal_boar.svg", kit::kCenter, {0, 140}, {180, 180})
      ->SetRaycastTarget(false);
  kit::Localized(nothing, "Note", "NoAnimals", 44, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, -50}, {760, 130});
  nothing->gameObject()->SetActive(false);
  p->nothing = nothing->gameObject();
  fv::Ref<UISelectAnimalPanel> ref(p);
  kit::CaptionButton(w, "HuntButton", "ui/button_orange.svg", "GoHunt", kit::kBottom, {0, 150},
                     {380, 120}, [ref] {
                       if (ref) ref->ToHunt();
                     });
  ctx.uiMrg->selectAnimalPanel = p;
}

}  // namespace

void BuildHusbandry(MainSceneContext& ctx) {
  BuildPen(ctx);
  BuildSelectAnimalPanel(ctx);
}

}  // namespace flint
