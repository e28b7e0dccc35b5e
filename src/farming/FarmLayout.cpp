// The farm: ten plots below the farm house, their labels, the crop icons that fly to the bag,
// the seed choice and the plot detail with its close-up camera.

#include <algorithm>

#include "ads/FailWait.h"
#include "cooking/Item.h"
#include "cooking/ItemCell.h"
#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "farming/FarmContent.h"
#include "farming/FarmRecord.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "farming/UIGroundDetailPanel.h"
#include "farming/UISelectSeedPanel.h"
#include "foundation/AdType.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "foundation/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CutoutDim.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DrawLayers.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"
#include "ui/WorldFollower.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kCream;
using kit::colors::kInk;

constexpr int kFarmArea = 2;
constexpr int kIconPoolSize = 6;
// The outer plots end inside 4.8 of the area's middle, where the border's trees begin.
constexpr fv::Vector2 kPlotSize{1.8f, 1.2f};
constexpr float kColumnsX[] = {-3.85f, -1.925f, 0.0f, 1.925f, 3.85f};
constexpr float kRowsY[] = {-1.6f, -4.2f};
constexpr float kBarWidth = 1.4f;
// The heights of a plot's countdown and harvest count over its middle, and how far both keep
// inside its sides, world units.
constexpr float kTimeY = 1.06f, kCountY = 1.62f, kLabelInset = 0.05f;
// Grown figures fill from the middle out, so a plot with one or two figures looks planted, not
// lopsided.
constexpr fv::Vector2 kFigureSpots[] = {
    {-0.18f, 0.22f}, {0.22f, 0.22f}, {-0.58f, 0.22f}, {0.6f, 0.22f}};

// The yard places its sprites the same way.
constexpr auto* Sprite = &WorldSprite;

fv::Text* FollowingText(MainSceneContext& ctx, const std::string& name, fv::Transform* target,
                        fv::Vector2 offset, int fontSize, float width = 220,
                        TextAnchor align = TextAnchor::MiddleCenter) {
  return kit::FollowingLabel(ctx.worldLabels, name, target, offset, fontSize, width, align);
}

Ground* PlaceGround(MainSceneContext& ctx, fv::Transform* farm, int i) {
  fv::Scene& s = ctx.scene;
  const fv::Vector2 at{kColumnsX[i % 5], kRowsY[i / 5]};
  fv::GameObject* go = s.CreateObject("Ground" + std::to_string(i), farm);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->SetTag("Ground");
  go->AddComponent<fv::BoxCollider2D>()->size = kPlotSize;
  auto* g = go->AddComponent<Ground>();
  const auto& records = FarmContent::Get().grounds;
  if (static_cast<size_t>(i) < records.size()) g->groundData = records[static_cast<size_t>(i)];
  g->spriteRenderer = go->AddComponent<fv::SpriteRenderer>();
  g->spriteRenderer->SetSprite(fv::Sprite::Load("plots/plot_0.svg"));
  g->spriteRenderer->SetSize(kPlotSize);
  g->spriteRenderer->SetSortingOrder(layers::kPlot);

  fv::Transform* t = go->transform();
  g->seedling = Sprite(s, t, "Seedling", "", {0, 0.1f}, {0.6f, 0.6f}, layers::kCrop);
  g->seedling->gameObject()->SetActive(false);
  for (int f = 0; f < Ground::kCropFigures; ++f) {
    fv::SpriteRenderer* figure = Sprite(s, t, "Crop" + std::to_string(f), "", kFigureSpots[f],
                                        {0.62f, 0.76f}, layers::kCrop);
    figure->gameObject()->SetActive(false);
    g->cropImgList.push_back(figure);
  }
  fv::SpriteRenderer* bar = Sprite(s, t, "ProgressBar", "ui/progress_bg.svg", {0, 0.82f},
                                   {kBarWidth, 0.2f}, layers::kGrowthBar);
  g->slider = bar->gameObject()->AddComponent<WorldSlider>();
  g->slider->width = kBarWidth;
  g->slider->fill = Sprite(s, bar->transform(), "Fill", "ui/progress_fill.svg", {0, 0},
                           {kBarWidth, 0.2f}, layers::kGrowthBarFill)
                        ->transform();
  g->harvestTip = Sprite(s, t, "HarvestTip", "ui/harvest_tip.svg", {-0.35f, 0.98f}, {0.7f, 0.7f},
                         layers::kPlotTip)
                      ->gameObject();
  g->sowTip =
      Sprite(s, t, "SowTip", "ui/sow_tip.svg", {-0.35f, 0.98f}, {0.7f, 0.7f}, layers::kPlotTip)
          ->gameObject();
  for (fv::GameObject* o : {bar->gameObject(), g->harvestTip, g->sowTip}) o->SetActive(false);
  fv::GameObject* spot = s.CreateObject("WorkSpot", t);
  // The planter works the right half, clear of the tips and the labels over the left.
  spot->transform()->SetLocalPosition({0.75f, 0.2f, 0});
  g->workSpot = spot->transform();

  const std::string n = std::to_string(i);
  // The countdown, and the harvest count on a row above it, are centred over the plot and as
  // wide as it in world units, so neither runs into the next plot on any screen: on a tall
  // phone the world, and so the plot, is drawn smaller. Side by side they did not fit there.
  const float labelWidth = kPlotSize.x - 2 * kLabelInset;
  g->timeText = FollowingText(ctx, "Ground" + n + "Time", t, {0, kTimeY}, 30, 100);
  g->timeText->gameObject()->GetComponent<WorldFollower>()->worldWidth = labelWidth;
  g->timeText->gameObject()->SetActive(false);
  g->harvestCountText = FollowingText(ctx, "Ground" + n + "Counter", t, {0, kCountY}, 30, 65);
  g->harvestCountText->gameObject()->GetComponent<WorldFollower>()->worldWidth = labelWidth;
  return g;
}

void BuildFarm(MainSceneContext& ctx) {
  fv::GameObject* farm = ctx.scene.CreateObject("Farm", ctx.areas[kFarmArea]);
  auto* pm = farm->AddComponent<PlantManager>();
  for (Building* b : ctx.gameManager->buildingList)
    if (b->gameObject()->name() == "FarmHouse") pm->building = b;
  if (!pm->building) ctx.scene.ReportBuildFault("no FarmHouse building for the farm's plots");
  pm->groundSpriteList = {"plots/plot_0.svg", "plots/plot_1.svg", "plots/plot_2.svg",
                          "plots/plot_3.svg", "plots/plot_4.svg"};
  // The catalogue is taken here rather than on creation so each crop carries its pooled icon.
  pm->cropList = FarmContent::Get().crops;
  for (CropData& crop : pm->cropList) {
    crop.uiTemplate = FlyingIcon(crop.icon);
    ctx.pools->UIItemPools.emplace_back(crop.uiTemplate, kIconPoolSize);
  }
  const size_t plots = std::min<size_t>(FarmContent::Get().grounds.size(), 10);
  for (size_t i = 0; i < plots; ++i)
    pm->groundList.push_back(PlaceGround(ctx, farm->transform(), static_cast<int>(i)));
}

Item* SeedEntry(fv::Transform* parent, ItemData* seed) {
  return kit::ItemCell(parent, seed, {.isCanUse = true});
}

void BuildSelectSeedPanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UISelectSeedPanel>(ctx, "SelectSeedPanel", {920, 1100}, "SelectSeed");
  fv::Transform* w = p->win;
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Seed) p->seedList.push_back(SeedEntry(w, item.get()));
  fv::RectTransform* nothing = kit::Rect(w, "Nothing", kit::kCenter, {0, -60}, {800, 600});
  kit::Image(nothing, "SeedBag", "ui/seed_bag.svg", kit::kCenter, {0, 170}, {180, 180})
      ->SetRaycastTarget(false);
  kit::Localized(nothing, "Note", "NoSeeds", 44, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, 0}, {760, 130});
  fv::Ref<UISelectSeedPanel> ref(p);
  kit::CaptionButton(nothing, "SeekButton", "ui/button_orange.svg", "GoSeek", kit::kCenter,
                     {0, -170}, {360, 120}, [ref] {
                       if (ref) ref->ToSearch();
                     });
  nothing->gameObject()->SetActive(false);
  p->nothing = nothing->gameObject();
  ctx.uiMrg->selectSeedPanel = p;
}

// The detail window has a picture frame cut through it where the close-up camera draws; the
// dim is laid around the frame so the close-up shows undimmed.
constexpr fv::Vector2 kDetailWindow{920, 1180};
constexpr fv::Vector2 kFrameCentre{0, 210};  // in the window, which sits 40 above the canvas centre
constexpr fv::Vector2 kFrameSize{720, 400};

void DimAround(fv::RectTransform* root) {
  // One dim with the frame cut out of it, so no seam shows where pieces would meet.
  auto* dim = kit::Stretch(root, "Dim")->gameObject()->AddComponent<fv::CutoutDim>();
  dim->SetColor(kit::kPanelDim);
  dim->SetHole({kFrameCentre.x, 40 + kFrameCentre.y}, kFrameSize * 0.5f,
               fv::CutoutDim::Shape::Rect);
}

void BuildGroundDetailPanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIGroundDetailPanel>(
      ctx, "GroundDetailPanel", kDetailWindow, "GroundDetail",
      {.window = "ui/ground_detail_bg.svg", .dimWholeScreen = false});
  fv::RectTransform* root = static_cast<fv::RectTransform*>(p->transform());
  DimAround(root);
  // The dim goes under the window.
  root->Find("Dim")->SetAsFirstSibling();
  fv::Transform* w = p->win;
  // Taps on the close-up must not reach the world under it.
  fv::Image* frame =
      kit::Image(w, "CloseUp", "", kit::kCenter, kFrameCentre, kFrameSize, {0, 0, 0, 0});
  p->cameraFrame = frame->rectTransform();
  frame->transform()->SetAsFirstSibling();

  fv::GameObject* cam = ctx.scene.CreateObject("GroundCamera");
  auto* camera = cam->AddComponent<fv::Camera>();
  camera->SetDepth(1);
  camera->SetOrthographicSize(UIGroundDetailPanel::kCloseUpHalfHeight);
  camera->SetBackgroundColor(fv::Color::FromHex("#9fd4e8"));
  cam->SetActive(false);
  p->groundCamera = camera;
  // World labels are interface drawn over every camera; they would float over the close-up.
  p->hiddenWhileOpen = ctx.worldLabels->gameObject();

  kit::Localized(w, "LevelLabel", "PlotLevel", 40, kInk, TextAnchor::MiddleRight, kit::kCenter,
                 {-170, -45}, {420, 64});
  p->levelText = kit::Label(w, "Level", "", 60, kit::colors::kBrown, TextAnchor::MiddleLeft,
                            kit::kCenter, {160, -45}, {200, 80});
  kit::Image(w, "CompareBg", "ui/compare_bg.svg", kit::kCenter, {0, -200}, {800, 230});
  auto value = [&](const char* name, fv::Vector2 pos, int size) {
    return kit::Label(w, name, "", size, kInk, TextAnchor::MiddleCenter, kit::kCenter, pos,
                      {330, 64});
  };
  p->oldLevelText = value("OldLevel", {-220, -150}, 46);
  p->oldTimeText = value("OldTime", {-220, -240}, 40);
  kit::Image(w, "Arrow", "ui/arrow_right.svg", kit::kCenter, {0, -200}, {110, 90});
  p->newLevelText = value("NewLevel", {220, -150}, 46);
  p->newTimeText = value("NewTime", {220, -240}, 40);

  fv::Ref<UIGroundDetailPanel> ref(p);
  p->upgradeBtn = kit::CaptionButton(w, "UpgradeButton", "ui/button_green.svg", "Upgrade",
                                     kit::kCenter, {-200, -470}, {340, 120}, [ref] {
                                       if (ref) ref->UpgradeGround();
                                     });
  fv::Transform* price =
      kit::Rect(p->upgradeBtn->transform(), "Price", kit::kTop, {0, 50}, {300, 70});
  kit::Image(price, "Icon", "icons/meat.svg", kit::kLeft, {50, 0}, {64, 64})
      ->SetRaycastTarget(false);
  p->upgradePriceText = kit::Label(price, "Count", "", 42, kInk, TextAnchor::MiddleLeft,
                                   kit::kCenter, {50, 0}, {200, 64});
  p->adUpgradeBtn = WatchButton(w, "AdUpgradeButton", "WatchUpgrade", kit::kCenter, {200, -470},
                                {360, 120}, [ref] {
                                  if (ref) ref->ViewAd();
                                });
  // The offer reads longer than "Upgrade" in every language; at the button's usual size it
  // wrapped out of the button in Arabic.
  p->adUpgradeBtn->transform()
      ->Find("Caption")
      ->gameObject()
      ->GetComponent<fv::Text>()
      ->SetFontSize(40);
  p->adUpgradeText = kit::Label(p->adUpgradeBtn->transform(), "AdCount", "", 40, kInk,
                                TextAnchor::MiddleCenter, kit::kTop, {0, 50}, {300, 64});
  ctx.uiMrg->groundDetailPanel = p;
}

void BuildFarmArea(MainSceneContext& ctx) {
  BuildFarm(ctx);
  BuildSelectSeedPanel(ctx);
  BuildGroundDetailPanel(ctx);
}

// A growing crop as its plot's stored record says, read as the plot reads it at start.
struct GrowingPlot {
  std::string crop;
  std::optional<fv::DateTime> readyAt;  // none: its time does not read, so it is ready now
};

std::vector<GrowingPlot> StoredPlots(const fv::DateTime& now) {
  std::vector<GrowingPlot> plots;
  const FarmContent& farm = FarmContent::Get();
  for (size_t i = 0; i < farm.grounds.size(); ++i) {
    const std::optional<GroundData> record = Ground::Stored(static_cast<int>(i), farm.grounds[i]);
    // A plot whose record does not read, or names no crop of the catalogue, starts fresh.
    const CropData* crop = record && !record->crop.empty() ? farm.FindCrop(record->crop) : nullptr;
    if (!crop) continue;
    const int level = std::clamp(record->level, 0, PlantManager::groundMaxLevel);
    if (level <= 0) continue;
    const float growth = Ground::GrowthSecondsFor(crop->harvestTime, level);
    plots.push_back({record->crop, Forecast::Due(Ground::ReadyWait(*record, growth, "", now))});
  }
  return plots;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "farm"; }
  // Every record is written the moment it changes, so the stored plots are the running ones.
  void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const override {
    for (const GrowingPlot& p : StoredPlots(now))
      out.push_back({"Plot", p.crop, EconomyContent::Get().IconOf(p.crop),
                     fv::TranslationService::Get(p.crop), true, Forecast::SecondsTo(p.readyAt, now),
                     1, true});
  }
  void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                   std::vector<ForecastLine>& out) const override {
    const std::vector<GrowingPlot> plots = StoredPlots(now);
    std::vector<std::optional<fv::DateTime>> ready;
    for (const GrowingPlot& p : plots) ready.push_back(p.readyAt);
    const Forecast::Counted c = Forecast::CountWithin(ready, since, now);
    if (c.count == 0) return;
    const std::string& crop = plots[c.first].crop;
    out.push_back(
        {"Plot", crop, EconomyContent::Get().IconOf(crop),
         fv::TranslationService::Format("SummaryPlots", "Plots ready to harvest: {0}", c.count),
         true, 0, c.count, true});
  }
  std::vector<std::string> Taps() const override { return {"Ground"}; }
  // Crops need their product and seed items, so they load after the item catalogue.
  void LoadContent(std::vector<std::string>& errors) override { FarmContent::Load(errors); }
  std::vector<std::string> AdPurposes() const override {
    return {AdTypeName(AdType::GroundUpgrade)};
  }
  void OnAdRewarded(const std::string&) override {
    if (UIGroundDetailPanel* p = UIMrg::Find(&UIMrg::groundDetailPanel)) p->AdUpgradeGround();
  }
  // The farm house opens a plot with each level.
  void OnBuildingUpgraded(ModuleType type, int level) override {
    if (type != ModuleType::Plant) return;
    if (PlantManager* farm = PlantManager::Existing()) farm->FarmHouseUpgraded(level);
  }
  std::vector<StoredKey> Keys() const override { return FarmRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildFarmArea(ctx); }
};

}  // namespace

GameModule& FarmModule() {
  static Module module;
  return module;
}

}  // namespace flint
