// The altar's markers and ritual fire in the first area, and the sacrifice panel.

#include "ads/FailWait.h"
#include "altar/Altar.h"
#include "altar/AltarRecord.h"
#include "altar/Bless.h"
#include "altar/MagicAni.h"
#include "altar/UISacrificePanel.h"
#include "foundation/AdType.h"
#include "foundation/CameraObj.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DrawLayers.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kInk;

constexpr int kAltarArea = 0;
// Where the fire sits on the altar picture: the rim of its bowl, in the altar's units.
constexpr fv::Vector2 kBowl{0, 0.0f};

constexpr auto* Sprite = &WorldSprite;

// The fire of the ritual and of the rest after it: a halo behind the altar, the flame in its
// bowl and sparks rising from it. Its animation grows it for the ritual and then burns steadily.
fv::GameObject* MagicZone(fv::Scene& s, Altar* altar) {
  fv::GameObject* zone = s.CreateObject("MagicZone", altar->transform());
  zone->transform()->SetLocalPosition({kBowl.x, kBowl.y, 0});
  Sprite(s, zone->transform(), "Glow", "scenery/ritual_glow.svg", {0, 0.7f}, {4.2f, 4.2f},
         layers::kRitualGlow);
  // The flame's pictures share one canvas standing on the bowl, small to tall, so the ritual
  // grows the fire by changing pictures at one drawn size, which is rasterized once.
  Sprite(s, zone->transform(), "Flame", "scenery/ritual_fire_0.svg", {0, 1.36f}, {2.2f, 2.8f},
         layers::kRitualFire);
  auto* sparks = s.CreateObject("Sparks", zone->transform())->AddComponent<fv::ParticleEffect>();
  // Sparks leave from the flame's tip and rise clear of it, where they show against the sky.
  sparks->transform()->SetLocalPosition({0, 1.3f, 0});
  sparks->sprite = "scenery/ritual_spark.svg";
  sparks->rate = 7;
  sparks->lifetime = 2.0f;
  sparks->lifetimeJitter = 0.6f;
  sparks->speed = 1.8f;
  sparks->speedJitter = 0.8f;
  sparks->direction = 90;
  sparks->spread = 40;
  sparks->radius = 0.35f;
  sparks->startSize = 0.32f;
  sparks->endSize = 0.1f;
  sparks->startColor = fv::Color::FromHex("#fff0a0");
  sparks->endColor = {0.94f, 0.45f, 0.17f, 0};
  zone->AddComponent<fv::Animator>()->LoadController("anim/magic_zone.json");
  zone->AddComponent<MagicAni>()->altar = altar;
  zone->SetActive(false);
  return zone;
}

// The marker that invites a tap while the altar is ready: an ember badge bobbing over it.
fv::GameObject* MagicPoint(fv::Scene& s, Altar* altar) {
  fv::GameObject* point = s.CreateObject("MagicPoint", altar->transform());
  point->transform()->SetLocalPosition({0, 1.35f, 0});
  Sprite(s, point->transform(), "Badge", "scenery/altar_marker.svg", {0, 0}, {0.9f, 0.9f},
         layers::kMarker)
      ->gameObject()
      ->AddComponent<CameraObj>();  // the bob runs only while the altar is in view
  point->AddComponent<fv::Animator>()->LoadController("anim/altar_marker.json");
  return point;
}

Altar* PlaceAltar(MainSceneContext& ctx) {
  fv::Transform* found = ctx.areas[kAltarArea]->Find("Altar");
  if (!found) {
    ctx.scene.ReportBuildFault("no Altar object in the first area for the altar");
    return nullptr;
  }
  auto* altar = found->gameObject()->AddComponent<Altar>();
  altar->magicZone = MagicZone(ctx.scene, altar);
  altar->magicPoint = MagicPoint(ctx.scene, altar);
  return altar;
}

// One resource of the demand: its icon over "have/need". Only the demanded one shows, so all
// three share the middle of the window.
void DemandRow(fv::Transform* parent, const std::string& name, const std::string& icon,
               fv::Text*& count, fv::Text*& need) {
  fv::Transform* row = kit::Rect(parent, name, kit::kCenter, {0, 60}, {600, 300});
  kit::Image(row, "Glow", "ui/reward_glow.svg", kit::kTop, {0, -110}, {260, 260})
      ->SetRaycastTarget(false);
  kit::Image(row, "Icon", icon, kit::kTop, {0, -110}, {170, 170})->SetRaycastTarget(false);
  count = kit::Label(row, "Count", "", 60, kInk, TextAnchor::MiddleRight, kit::kBottom, {-150, 40},
                     {300, 80});
  need = kit::Label(row, "Need", "", 60, kInk, TextAnchor::MiddleLeft, kit::kBottom, {150, 40},
                    {300, 80});
}

void BuildDetail(UISacrificePanel* p, fv::Transform* w) {
  fv::Transform* detail = kit::Rect(w, "Detail", kit::kCenter, {0, 0}, {920, 1060});
  p->detailWin = detail->gameObject();
  kit::Localized(detail, "Ask", "SacrificeAsk", 42, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, 330}, {760, 110});
  DemandRow(detail, "MeatRow", "icons/meat.svg", p->meatCountText, p->meatNeedText);
  DemandRow(detail, "WoodRow", "icons/wood.svg", p->woodCountText, p->woodNeedText);
  DemandRow(detail, "StoneRow", "icons/stone.svg", p->stoneCountText, p->stoneNeedText);
  kit::Localized(detail, "Note", "SacrificeNote", 36, kit::colors::kBrown, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, -180}, {760, 110});
  fv::Ref<UISacrificePanel> ref(p);
  kit::CaptionButton(detail, "ConfirmButton", "ui/button_green.svg", "Confirm", kit::kCenter,
                     {-200, -400}, {340, 120}, [ref] {
                       if (ref) ref->Confirm();
                     });
  // The video mark inside the button, as on every watch button.
  WatchButton(detail, "AdButton", "WatchOffer", kit::kCenter, {200, -400}, {340, 120}, [ref] {
    if (ref) ref->ViewAd();
  });
}

void BuildResult(UISacrificePanel* p, fv::Transform* w) {
  fv::Transform* result = kit::Rect(w, "Result", kit::kCenter, {0, 0}, {920, 1060});
  p->resultWin = result->gameObject();
  kit::Localized(result, "Heading", "BlessNow", 42, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, 330}, {760, 90});
  kit::Image(result, "Glow", "ui/reward_glow.svg", kit::kCenter, {0, 110}, {400, 400})
      ->SetRaycastTarget(false);
  p->blessImg = kit::Image(result, "BlessImg", "", kit::kCenter, {0, 110}, {260, 260});
  p->blessImg->SetPreserveAspect(true);
  fv::Text* name = kit::Localized(result, "BlessName", "", 46, kInk, TextAnchor::MiddleCenter,
                                  kit::kCenter, {0, -120}, {800, 130});
  p->blessText = name->gameObject()->GetComponent<fv::LocalizedText>();
  fv::Image* plate =
      kit::Image(result, "TimePlate", "ui/counter_bg.svg", kit::kCenter, {0, -250}, {260, 80});
  p->blessTimeText = kit::Label(plate->transform(), "BlessTime", "", 44, kit::colors::kCream,
                                TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {250, 76});
  kit::Localized(result, "Note", "AltarResting", 36, kit::colors::kBrown, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, -380}, {760, 110});
  result->gameObject()->SetActive(false);
}

void BuildSacrificePanel(MainSceneContext& ctx, Altar* altar, Bless* bless) {
  auto* p = kit::DimmedPanel<UISacrificePanel>(ctx, "SacrificePanel", {920, 1060}, "Sacrifice");
  p->altar = altar;
  p->bless = bless;
  BuildDetail(p, p->win);
  BuildResult(p, p->win);
  ctx.uiMrg->sacrificePanel = p;
}

void BuildAltar(MainSceneContext& ctx) {
  Bless* bless = ctx.managers->gameObject()->GetComponent<Bless>();
  if (!bless) ctx.scene.ReportBuildFault("the altar is laid out before the blessing it grants");
  Altar* altar = PlaceAltar(ctx);
  if (bless) bless->altar = altar;
  BuildSacrificePanel(ctx, altar, bless);
  // Named at its foot like every building.
  if (altar)
    kit::NamePlate(ctx.worldLabels, "AltarName", "NavAltar", altar->transform(), {0, -2.0f});
}

// When the stored cool-down's wait ends, as the altar reads it at start; none for nothing waited
// for.
std::optional<fv::DateTime> EndOfAltar(const fv::DateTime& now) {
  const std::optional<Common::Wait> wait = Altar::StoredWait(now);
  return wait ? Forecast::Due(*wait) : std::nullopt;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "altar"; }
  // The rest after a ritual is stored when it starts; a ready altar is nothing to wait for.
  void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const override {
    const std::optional<fv::DateTime> end = EndOfAltar(now);
    if (end && *end > now)
      out.push_back({"Altar", "", kIcon, fv::TranslationService::Get("ForecastAltar"), true,
                     Forecast::SecondsTo(end, now)});
  }
  void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                   std::vector<ForecastLine>& out) const override {
    if (Forecast::Within(EndOfAltar(now), since, now))
      out.push_back({"Altar", "", kIcon, fv::TranslationService::Get("SummaryAltar")});
  }

 private:
  static constexpr const char* kIcon = "ui/nav_altar_1.svg";
  std::vector<std::string> Taps() const override { return {"Altar"}; }
  // The offering paid with an advertisement instead of resources.
  std::vector<std::string> AdPurposes() const override { return {AdTypeName(AdType::Sacrifice)}; }
  void OnAdRewarded(const std::string&) override {
    if (UISacrificePanel* p = UIMrg::Find(&UIMrg::sacrificePanel)) p->SacrificeResult();
  }
  std::vector<StoredKey> Keys() const override { return AltarRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildAltar(ctx); }
};

}  // namespace

GameModule& AltarModule() {
  static Module module;
  return module;
}

}  // namespace flint
