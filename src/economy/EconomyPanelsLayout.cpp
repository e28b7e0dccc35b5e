// The worker detail panel and the building upgrade panel.

#include "ads/FailWait.h"
#include "economy/EconomyContent.h"
#include "economy/EconomyRecords.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "economy/UINPCDetail.h"
#include "foundation/AdType.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kInk;

// An empty label for a figure the panel writes in later. `pos` is measured from the parent's
// centre, and the 380-unit box fits two columns side by side: at x = -220 and 220 the boxes cover
// -410 to -30 and 30 to 410.
fv::Text* Value(fv::Transform* parent, const std::string& name, fv::Vector2 pos, int size = 46,
                TextAnchor align = TextAnchor::MiddleCenter) {
  return kit::Label(parent, name, "", size, kInk, align, kit::kCenter, pos, {380, 64});
}

// Builds the worker panel once and hands its changing parts to UINPCDetail through its fields.
// Texts and pictures made with an empty string here are the parts that depend on the worker shown.
void BuildNPCDetail(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UINPCDetail>(ctx, "NPCDetailPanel", {920, 1180}, "WorkerTitle");
  fv::Transform* w = p->win;
  // Relies on DimmedPanel having put a child called "Title" with a LocalizedText in the window;
  // the lookup is used without a null test, so renaming that child breaks this line.
  p->nameText = w->Find("Title")->gameObject()->GetComponent<fv::LocalizedText>();
  kit::Image(w, "HeadFrame", "ui/portrait_frame.svg", kit::kCenter, {-230, 300}, {300, 300});
  p->head = kit::Image(w, "Head", "", kit::kCenter, {-230, 300}, {240, 240});
  // The portrait lets pointer events pass through, so it does not take a tap meant for what lies
  // beneath it.
  p->head->SetRaycastTarget(false);
  fv::Text* desc = kit::Localized(w, "Desc", "", 36, kInk, TextAnchor::UpperLeft, kit::kCenter,
                                  {180, 300}, {400, 260});
  // A description is body text: it wraps at its size, whatever the language.
  desc->SetMinFontSize(desc->fontSize());
  p->desc = desc->gameObject()->GetComponent<fv::LocalizedText>();
  kit::Image(w, "VitalityIcon", "ui/icon_vitality.svg", kit::kCenter, {-330, 90}, {80, 80});
  kit::Localized(w, "VitalityLabel", "Vitality", 40, kInk, TextAnchor::MiddleLeft, kit::kCenter,
                 {-100, 90}, {300, 64});
  p->nowVitalityText = Value(w, "NowVitality", {180, 90}, 52);

  kit::Image(w, "CompareBg", "ui/compare_bg.svg", kit::kCenter, {0, -100}, {800, 280});
  p->oldLevelText = Value(w, "OldLevel", {-220, -40});
  p->oldStaminaText = Value(w, "OldStamina", {-220, -140});
  p->arrow =
      kit::Image(w, "Arrow", "ui/arrow_right.svg", kit::kCenter, {0, -90}, {110, 90})->gameObject();
  p->newLevelText = Value(w, "NewLevel", {220, -40});
  p->newStaminaText = Value(w, "NewStamina", {220, -140});

  // The buttons keep their callbacks longer than this function runs, so they hold a Ref and test
  // it before use instead of trusting the plain pointer `p`.
  fv::Ref<UINPCDetail> ref(p);
  p->upgradeBtn = kit::CaptionButton(w, "UpgradeButton", "ui/button_green.svg", "Upgrade",
                                     kit::kCenter, {-200, -430}, {340, 120}, [ref] {
                                       if (ref) ref->Upgrade();
                                     });
  // A refused press has its own handler, apart from the one that carries out the upgrade.
  p->upgradeBtn->onRefused.AddListener([ref] {
    if (ref) ref->RefusedUpgrade();
  });
  // Icon and count share one parent, so switching `priceRow` shows or hides both. The row covers y
  // -355 to -285, just above the upgrade button, whose top is at -370.
  fv::Transform* price = kit::Rect(w, "Price", kit::kCenter, {-200, -320}, {300, 70});
  p->priceRow = price->gameObject();
  p->upgradeIcon = kit::Image(price, "Icon", "", kit::kLeft, {35, 0}, {64, 64});
  p->upgradePriceText = kit::Label(price, "Count", "", 42, kInk, TextAnchor::MiddleLeft,
                                   kit::kCenter, {40, 0}, {200, 64});
  // The column is 230 high around y = -375, from -490 to -260. Inside it the feed button covers
  // -115 to 5 and the advertisement button 10 to 100, which leaves 5 units between them. Seen from
  // the window, the feed button's centre is at -375 - 55 = -430, level with the upgrade button.
  p->actionColumn = kit::Rect(w, "Actions", kit::kCenter, {200, -375}, {300, 230});
  kit::CaptionButton(p->actionColumn, "FoodButton", "ui/button_orange.svg", "Feed", kit::kCenter,
                     {0, -55}, {300, 120}, [ref] {
                       if (ref) ref->OpenSelectFood();
                     });
  WatchButton(p->actionColumn, "AdButton", "WatchForVitality", kit::kCenter, {0, 55}, {300, 90},
              [ref] {
                if (ref) ref->ViewAd();
              });
  // Published last, when the fields are filled: OnAdRewarded below reaches the panel through this
  // pointer.
  ctx.uiMrg->npcDetail = p;
}

// One resource of the price: its icon over "have/need". Stacked, so each column has the whole
// third of the window for its numbers; side by side, a four-digit count ran into the next icon.
void PriceRow(fv::Transform* parent, const std::string& name, const std::string& icon, float x,
              fv::Text*& count, fv::Text*& need) {
  // Rows 270 wide at x = -270, 0 and 270 touch without overlapping and cover -405 to 405 of the
  // 920-wide window. `count` and `need` are references to pointers, so the labels made here land
  // directly in the panel's own fields.
  fv::Transform* row = kit::Rect(parent, name, kit::kCenter, {x, -270}, {270, 140});
  kit::Image(row, "Icon", icon, kit::kTop, {0, -35}, {70, 70});
  // The count is right-aligned in a box ending at the row's middle and the need left-aligned in
  // one starting there, so the two read as one figure however many digits they have.
  count = kit::Label(row, "Count", "", 40, kInk, TextAnchor::MiddleRight, kit::kBottom, {-65, 30},
                     {130, 60});
  need = kit::Label(row, "Need", "", 40, kInk, TextAnchor::MiddleLeft, kit::kBottom, {65, 30},
                    {130, 60});
}

// Builds two views of the same size in one window: Detail, with the old and new look, attribute
// and price, and Max, for a building that has no further level. Each is under its own object so
// that the panel can switch between them as a whole.
void BuildBuildingPanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIBuildingPanel>(ctx, "BuildingPanel", {920, 1060}, "");
  fv::Transform* w = p->win;
  p->titleText = w->Find("Title")->gameObject()->GetComponent<fv::LocalizedText>();

  fv::Transform* detail = kit::Rect(w, "Detail", kit::kCenter, {0, 0}, {920, 1060});
  p->buildingDetail = detail->gameObject();
  p->oldIcon = kit::Image(detail, "OldIcon", "", kit::kCenter, {-230, 210}, {300, 260});
  p->newIcon = kit::Image(detail, "NewIcon", "", kit::kCenter, {230, 210}, {300, 260});
  kit::Image(detail, "Arrow", "ui/arrow_right.svg", kit::kCenter, {0, 210}, {110, 90});
  p->oldLevelText = Value(detail, "OldLevel", {-230, 40});
  p->newLevelText = Value(detail, "NewLevel", {230, 40});
  // The attribute's name keeps inside the parchment (±400 units) so a long name shrinks rather
  // than running onto the frame.
  auto attrib = [&](const char* name, float x, fv::LocalizedText*& label, fv::Text*& value) {
    // At x = -230 and 230 a box 330 wide reaches out to -395 and 395, inside the limit above.
    // `label` and `value` refer to the panel's fields, which the two calls below fill.
    fv::Text* t = kit::Localized(detail, name, "", 34, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                                 {x, -40}, {330, 56});
    label = t->gameObject()->GetComponent<fv::LocalizedText>();
    value = Value(detail, std::string(name) + "Value", {x, -110}, 50);
  };
  attrib("OldAttrib", -230, p->oldAttribText, p->oldAttribValueText);
  attrib("NewAttrib", 230, p->newAttribText, p->newAttribValueText);
  // The heading fits between its neighbours: its box covers y -196 to -140, and the price rows
  // start at -200.
  kit::Localized(detail, "PriceLabel", "UpgradeCost", 38, kInk, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, -168}, {700, 56});
  PriceRow(detail, "MeatRow", "icons/meat.svg", -270, p->meatCountText, p->meatNeedText);
  PriceRow(detail, "WoodRow", "icons/wood.svg", 0, p->woodCountText, p->woodNeedText);
  PriceRow(detail, "StoneRow", "icons/stone.svg", 270, p->stoneCountText, p->stoneNeedText);
  fv::Ref<UIBuildingPanel> ref(p);
  kit::CaptionButton(detail, "UpgradeButton", "ui/button_green.svg", "Upgrade", kit::kCenter,
                     {0, -432}, {360, 120}, [ref] {
                       if (ref) ref->Upgrade();
                     });

  fv::Transform* max = kit::Rect(w, "Max", kit::kCenter, {0, 0}, {920, 1060});
  p->buildingMax = max->gameObject();
  p->maxIcon = kit::Image(max, "MaxIcon", "", kit::kCenter, {0, 180}, {360, 310});
  fv::Text* label = kit::Localized(max, "MaxAttrib", "", 38, kInk, TextAnchor::MiddleCenter,
                                   kit::kCenter, {0, -60}, {600, 60});
  p->maxAttribText = label->gameObject()->GetComponent<fv::LocalizedText>();
  p->maxAttribValueText = Value(max, "MaxAttribValue", {0, -140}, 60);
  kit::Localized(max, "MaxNote", "TopLevel", 40, kit::colors::kBrown, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, -300}, {700, 60});
  // Both views cover the same rectangle, so one must be off or they would be drawn over each
  // other. Detail is the one left on at first.
  max->gameObject()->SetActive(false);
  ctx.uiMrg->buildingPanel = p;
}

void BuildEconomyPanels(MainSceneContext& ctx) {
  BuildNPCDetail(ctx);
  BuildBuildingPanel(ctx);
}

// Connects the economy to the game's start and scene building. LoadContent has to come before
// Keys, whose families are checked against the loaded content.
class Module final : public GameModule {
 public:
  const char* Name() const override { return "economy"; }
  std::vector<std::string> Taps() const override { return {"Building", "NPC"}; }
  // Load's return value is not used here; faults reach the caller through `errors`.
  void LoadContent(std::vector<std::string>& errors) override { EconomyContent::Load(errors); }
  void Reset() override {
    // Set when a game manager wakes; until then the game reads as a fresh start at 1080 wide.
    GameManager::isCompletedGuide = false;
    // These three names are references to ScreenFit's values, so the assignments reset the fit for
    // its other readers too.
    GameManager::screenWide = 1080;
    GameManager::UIScale_L = 1;
    GameManager::UIScale_S = 1;
  }
  // The worker panel and the food choice over it both ask for vitality; the worker panel pays.
  std::vector<std::string> AdPurposes() const override { return {AdTypeName(AdType::AddVitality)}; }
  // The purpose needs no check, since AdPurposes names a single one. When Find gives no worker
  // panel, nothing is paid.
  void OnAdRewarded(const std::string&) override {
    if (UINPCDetail* p = UIMrg::Find(&UIMrg::npcDetail)) p->AdRecoverVitality();
  }
  std::vector<StoredKey> Keys() const override { return EconomyRecords::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildEconomyPanels(ctx); }
};

}  // namespace

// The module is created on the first call, and later calls return the same object, so the
// reference stays valid until the program ends.
GameModule& EconomyModule() {
  static Module module;
  return module;
}

}  // namespace flint
