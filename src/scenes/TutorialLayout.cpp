// The tutorial panel over every other panel: the mask with its hole, the markers over world
// objects, and one object per step with the guide, its bubble and a pointing hand.

#include <map>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CutoutDim.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "scenes/MainSceneParts.h"
#include "ui/BodyBox.h"
#include "ui/DrawLayers.h"
#include "ui/GuideController.h"
#include "ui/GuideTip.h"
#include "ui/GuideUI.h"
#include "ui/Step.h"
#include "ui/TutorialContent.h"
#include "ui/TutorialRecord.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"
#include "ui/WidthFit.h"

namespace flint {
namespace {

using fv::TextAnchor;

// Seven tenths opaque, so the village still shows faintly around the hole.
constexpr fv::Color kMaskDim{0.05f, 0.03f, 0.02f, 0.7f};
constexpr fv::Vector2 kGuideSize{250, 290};
// Shared by the steps' bubbles and the village guide's. Both put a 600 wide text box inside these
// 700, so a narrower bubble needs narrower text in both places.
constexpr fv::Vector2 kBubbleSize{700, 250};
// Kept above and below a bubble's lines as it grows to hold them.
constexpr float kBubblePadding = 25;
constexpr fv::Vector2 kPointerSize{130, 130};

// A picture that never takes a tap: the step's own art must not stand between the finger and
// the hole.
fv::Image* Art(fv::Transform* parent, const std::string& name, const std::string& sprite,
               fv::Vector2 pos, fv::Vector2 size, fv::Color tint = {}) {
  fv::Image* image = kit::Image(parent, name, sprite, kit::kCenter, pos, size, tint);
  image->SetRaycastTarget(false);
  return image;
}

// Puts the tap mask on the root itself and the visible parts on children under it. The dim is made
// before the two hole edges, so the edges draw over it.
GuideController* BuildMask(fv::RectTransform* root) {
  auto* mask = root->gameObject()->AddComponent<fv::Image>();
  // Fully transparent: the darkness comes from the dim alone. The dim and the edges refuse taps,
  // which leaves this image as the part of the mask that can stop them.
  mask->SetColor({0, 0, 0, 0});
  auto* controller = root->gameObject()->AddComponent<GuideController>();
  controller->mask = mask;
  fv::RectTransform* dim = kit::Stretch(root, "Dim");
  controller->dim = dim->gameObject()->AddComponent<fv::CutoutDim>();
  controller->dim->SetColor(kMaskDim);
  controller->dim->SetRaycastTarget(false);
  const fv::Vector2 edge{GuideController::kEdgeBaseSize, GuideController::kEdgeBaseSize};
  controller->circleEdge =
      Art(root, "HoleCircle", "guide/hole_circle.svg", {0, 0}, edge)->rectTransform();
  controller->rectEdge =
      Art(root, "HoleRect", "guide/hole_rect.svg", {0, 0}, edge)->rectTransform();
  return controller;
}

// Builds one step, hidden, from its definition. `markers` must already be complete, since target
// names are looked up here once and kept as rects. The step is returned even when a target is
// missing, so its place in the panel's list still matches its index in the content.
Step* BuildStep(MainSceneContext& ctx, fv::RectTransform* root, size_t index,
                const GuideStepDef& def, const std::map<std::string, fv::RectTransform*>& markers) {
  fv::RectTransform* r = kit::Stretch(root, "Step" + std::to_string(index));
  auto* step = r->gameObject()->AddComponent<Step>();
  step->eventName = def.eventName;
  step->guideType = def.guideType;
  step->scale = def.scale;
  step->scaleTime = def.scaleTime;
  step->translateType = def.translateType;
  step->tranTime = def.tranTime;
  step->grant = def.grant;
  step->takesTaps = def.tap;
  // The manager is looked up when the step gives, not while the scene is being built; without one
  // nothing is given.
  step->give = [](const std::string& item, int count) {
    if (GameManager* gm = GameManager::Instance()) gm->UseResources(item, count);
  };
  // A marker wins over a scene object of the same name. Targets keep the definition's order, but
  // an unresolved name is skipped, so the list can be shorter than `def.targets`.
  for (const std::string& name : def.targets) {
    auto marker = markers.find(name);
    fv::RectTransform* target = nullptr;
    if (marker != markers.end()) {
      target = marker->second;
    } else if (fv::GameObject* go = ctx.scene.Find(name, true)) {
      // The cast gives null for an object with a plain transform, so a building named directly
      // ends in the same fault as a misspelt name. World objects have to be reached through a
      // marker.
      target = dynamic_cast<fv::RectTransform*>(go->transform());
    }
    if (!target) {
      ctx.scene.ReportBuildFault("tutorial step " + std::to_string(index) + " (" + def.eventName +
                                 "): target \"" + name +
                                 "\" is no marker and no interface element");
      continue;
    }
    step->targets.push_back(target);
  }
  const float side = def.bubbleY;
  // The guide and the bubble keep to the screen's width like the panels; the hole and the
  // pointer stay in canvas coordinates.
  fv::RectTransform* art = kit::Stretch(r, "Art");
  art->gameObject()->AddComponent<WidthFit>();
  // Guide and bubble share one height. The guide covers x from -495 to -245 and the bubble from
  // -220 to 480, which leaves 25 units between them.
  Art(art, "Guide", "guide/guide_npc.svg", {-370, side}, kGuideSize);
  fv::Image* bubble = Art(art, "Bubble", "guide/bubble.svg", {130, side}, kBubbleSize);
  fv::Text* line = kit::Localized(bubble->transform(), "Text", def.text, 42, kit::colors::kInk,
                                  TextAnchor::MiddleCenter, kit::kCenter, {20, 0}, {600, 200});
  bubble->gameObject()->AddComponent<BodyBox>()->Hold(line, kBubblePadding);
  // Hung on the step rather than on "Art", so the width fit doesn't move it off the canvas
  // coordinates the hole uses. A step without a pointer leaves `targetPos` unset.
  if (def.pointer)
    step->targetPos = Art(r, "Pointer", "guide/pointer.svg", {0, 0}, kPointerSize)->rectTransform();
  // The steps all stretch over the same root and would cover one another if they started out
  // shown.
  r->gameObject()->SetActive(false);
  return step;
}

// The guide stands in the altar area by the elders' home; its bubble follows it over the world.
void BuildGuideCharacter(MainSceneContext& ctx, const TutorialContent& content) {
  // One size for picture and collider, so the tap area stays the size of the figure.
  constexpr fv::Vector2 kFigureSize{1.6f, 1.9f};
  // Needs `ctx.areas` filled, so the village has to be built before the tutorial. At 3.8 with half
  // a width of 0.8 the figure ends at 4.6, inside the 4.8 that keeps it clear of the seam strip.
  fv::SpriteRenderer* figure =
      WorldSprite(ctx.scene, ctx.areas[0], "GuideNPC", "guide/guide_npc.svg", {3.8f, 1.0f},
                  kFigureSize, layers::kProp);
  fv::GameObject* go = figure->gameObject();
  // Must stay the same word that Taps() returns below.
  go->SetTag("Guide");
  go->AddComponent<fv::BoxCollider2D>()->size = kFigureSize;
  auto* tip = go->AddComponent<GuideTip>();
  tip->contentList = content.guideLines;
  // The figure stands near the area's right side; the offset brings the bubble back towards the
  // middle, 3.8 - 2.2 = 1.6.
  fv::Image* bubble = kit::FollowingPlate(ctx.worldLabels, "GuideBubble", "guide/bubble.svg",
                                          go->transform(), {-2.2f, 2.1f}, kBubbleSize);
  // Starts on the first line; with no lines in the content the key is empty instead of reading
  // past the end of the list.
  fv::Text* line = kit::Localized(
      bubble->transform(), "Text", content.guideLines.empty() ? "" : content.guideLines[0], 42,
      kit::colors::kInk, TextAnchor::MiddleCenter, kit::kCenter, {20, 0}, {600, 200});
  bubble->gameObject()->AddComponent<BodyBox>()->Hold(line, kBubblePadding);
  tip->contentText = line->gameObject()->GetComponent<fv::LocalizedText>();
  bubble->gameObject()->SetActive(false);
}

// Hands the panel its four actions as functions. They find the managers and the daily panel when
// they are called, so those may appear after this runs, and an action whose manager is missing
// does nothing with it.
void WireEconomy(UIGuidePanel* panel, MainSceneContext& ctx) {
  panel->giveStartingStock = [] {
    if (ItemManager* items = ItemManager::Instance()) {
      // The two items are checked separately, so a missing one doesn't keep the other from being
      // set.
      if (ItemData* seed = items->Find("WheatSeed"))
        seed->SetCount(UIGuidePanel::kStartingWheatSeeds);
      if (ItemData* boar = items->Find("Boar")) boar->SetCount(UIGuidePanel::kStartingBoars);
    }
  };
  // A Ref, so a call made after the panel is gone passes null on instead of a dangling pointer.
  fv::Ref<fv::Transform> from(panel->transform());
  panel->giveGift = [from] {
    // Set before the manager is checked: the guide counts as completed even when there is nobody
    // to hand out the gift.
    GameManager::isCompletedGuide = true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The same number of pieces for all three resources, independent of the amounts passed in the
    // three calls after the animations.
    constexpr int kPieces = UIGuidePanel::kGiftPieces;
    gm->HarvestItemAni(from.get(), TargetPos::Meat, gm->meatUI, kPieces);
    gm->HarvestItemAni(from.get(), TargetPos::Wood, gm->woodUI, kPieces);
    gm->HarvestItemAni(from.get(), TargetPos::Stone, gm->stoneUI, kPieces);
    gm->MeatCount(UIGuidePanel::kGiftMeat);
    gm->WoodCount(UIGuidePanel::kGiftWood);
    gm->StoneCount(UIGuidePanel::kGiftStone);
  };
  panel->startCycle = [] {
    if (GameManager* gm = GameManager::Instance()) gm->BeginAction();
  };
  UIMrg* mrg = ctx.uiMrg;
  fv::Ref<UIMrg> registry(mrg);
  panel->openDaily = [registry] {
    if (registry && registry->DailyCheckInPanel()) registry->DailyCheckInPanel()->Active();
  };
}

// Builds the mask, then the markers, then the steps. Steps look their targets up among the
// markers, and being later children they draw over the mask. The tutorial's content must be loaded
// by now.
void BuildTutorial(MainSceneContext& ctx) {
  const TutorialContent& content = TutorialContent::Get();
  // On the canvas itself, over every panel: the panels' layer is fitted to the screen's width,
  // and the hole and the markers are laid out in plain canvas coordinates.
  fv::RectTransform* root = kit::Stretch(ctx.canvas, "GuidePanel");
  // The hole is computed in canvas coordinates, which a right-to-left layout must not turn round.
  root->SetKeepLeftToRight(true);
  auto* panel = root->gameObject()->AddComponent<UIGuidePanel>();
  panel->guideController = BuildMask(root);

  fv::RectTransform* markerRoot = kit::Stretch(root, "Markers");
  std::map<std::string, fv::RectTransform*> markers;
  for (const GuideMarkerDef& def : content.markers) {
    fv::RectTransform* m = kit::Rect(markerRoot, def.name, kit::kCenter, {0, 0}, def.size);
    auto* ui = m->gameObject()->AddComponent<GuideUI>();
    // Without a world the search is not made and the marker is reported as a fault. It still goes
    // into the map below, so steps naming it find a rect, though one that follows nothing.
    fv::GameObject* follow = ctx.world ? ctx.scene.Find(def.follow, true) : nullptr;
    if (!follow)
      ctx.scene.ReportBuildFault("tutorial marker " + def.name + ": no world object \"" +
                                 def.follow + "\"");
    else
      ui->target = follow->transform();
    // If two markers share a name, steps get the later one; the earlier object stays in the scene.
    markers[def.name] = m;
  }
  // These two names are fixed in code: renaming the markers in the content leaves the panel's
  // fields unset without a fault.
  if (auto it = markers.find("GuideToSeek"); it != markers.end()) panel->ToSeek = it->second;
  if (auto it = markers.find("GuidePen"); it != markers.end()) panel->SelectAnimal = it->second;
  for (size_t i = 0; i < content.steps.size(); ++i)
    panel->stepList.push_back(BuildStep(ctx, root, i, content.steps[i], markers));
  root->gameObject()->SetActive(false);
  ctx.uiMrg->guidePanel = panel;
  WireEconomy(panel, ctx);
  // Stands outside the root hidden above, so the figure is in the village whether or not the
  // tutorial is showing.
  BuildGuideCharacter(ctx, content);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "tutorial"; }
  // The guide standing in the village, whose bubble says a line.
  std::vector<std::string> Taps() const override { return {"Guide"}; }
  void LoadContent(std::vector<std::string>& errors) override { TutorialContent::Load(errors); }
  std::vector<StoredKey> Keys() const override { return TutorialRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildTutorial(ctx); }
};

}  // namespace

// Made on the first call and kept until the program ends, so a pointer to it in the registration
// list stays valid.
GameModule& TutorialModule() {
  static Module module;
  return module;
}

}  // namespace flint
