// The berry bush's part of the game: its content, its bush in the world and its panel, the tap
// on the bush, the advertisement that ripens it, what it tells the forecast, its key and what it
// forgets on a reset. This file and the bush's are the whole module.

#include "ads/FailWait.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/berries/BerryBush.h"
#include "ui/DrawLayers.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UiKit.h"

namespace flint::berries {
namespace {

constexpr fv::Vector2 kBushSize{1.8f, 1.44f};
// The art lies beside the fixture; a module of the game keeps it under assets/.
constexpr const char* kBushArt = "../tests/scenes/berries/bush.svg";
constexpr const char* kTag = "Berries";

UIBerryPanel* Panel() {
  return fv::SceneManager::FindObjectOfType<UIBerryPanel>(true);
}

void Build(MainSceneContext& ctx) {
  const BerryContent& c = BerryContent::Get();
  fv::GameObject* go = WorldSprite(ctx.scene, ctx.areas[static_cast<size_t>(c.area)], "BerryBush",
                                   kBushArt, c.position, kBushSize, layers::kProp)
                           ->gameObject();
  go->SetTag(kTag);
  go->AddComponent<fv::BoxCollider2D>()->size = kBushSize;
  auto* bush = go->AddComponent<BerryBush>();

  auto* p = kit::DimmedPanel<UIBerryPanel>(ctx, "BerryPanel", {820, 760}, "Berries");
  p->bush = bush;
  p->state = kit::Label(p->win, "State", "", 48, kit::colors::kInk, fv::TextAnchor::MiddleCenter,
                        kit::kCenter, {0, 120}, {700, 90});
  fv::Ref<UIBerryPanel> ref(p);
  kit::CaptionButton(p->win, "PickButton", "ui/button_green.svg", "BerriesPick", kit::kBottom,
                     {-190, 110}, {320, 110}, [ref] {
                       if (ref) ref->Pick();
                     });
  AddFailWait(kit::CaptionButton(p->win, "AdButton", "ui/button_blue.svg", "BerriesWatch",
                                 kit::kBottom, {190, 110}, {320, 110}, [ref] {
                                   if (ref) ref->ViewAd();
                                 }));
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "berries"; }
  void LoadContent(std::vector<std::string>& errors) override { BerryContent::Load(errors); }
  void Build(MainSceneContext& ctx) override { berries::Build(ctx); }

  std::vector<std::string> Taps() const override { return {kTag}; }
  void OnTap(const std::string&, fv::GameObject&) override {
    if (UIBerryPanel* p = Panel()) p->Active();
  }
  std::vector<std::string> AdPurposes() const override { return {UIBerryPanel::kHaste}; }
  void OnAdRewarded(const std::string&) override {
    if (UIBerryPanel* p = Panel(); p && p->bush) p->bush->Hasten();
  }

  // The bush ripens on the wall clock, so its record answers with the game closed too.
  void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const override {
    out.push_back({"Berries", "", kBushArt, fv::TranslationService::Format("BerriesRipe", "Ripe"),
                   true, Forecast::SecondsTo(BerryBush::RipeTime(), now), 1, true});
  }
  void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                   std::vector<ForecastLine>& out) const override {
    if (Forecast::Within(BerryBush::RipeTime(), since, now))
      out.push_back({"Berries", "", kBushArt,
                     fv::TranslationService::Format("SummaryBerries", "The berries are ripe"), true,
                     0, 1, true});
  }
  std::vector<StoredKey> Keys() const override { return BerryRecord::Keys(); }
  void Reset() override { BerryBush::picksThisRun = 0; }
};

}  // namespace

GameModule& BerryModule() {
  static Module module;
  return module;
}

}  // namespace flint::berries
