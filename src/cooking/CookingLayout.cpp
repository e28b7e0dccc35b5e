// The cooking pot: its panel with every recipe, and the recipe window where a run cooks.

#include "cooking/Formula.h"
#include "cooking/FormulaPoint.h"
#include "cooking/Item.h"
#include "cooking/ItemCell.h"
#include "cooking/UICookingPanel.h"
#include "economy/EconomyContent.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CoverBelowWhileShown.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kCream;
using kit::colors::kInk;

constexpr int kRecipeColumns = 4;
// The cell sizes are the spacing between entry centres: four columns of 220 take 880 of the
// window's 980 width.
constexpr float kRecipeCellWidth = 220.0f;
constexpr float kRecipeCellHeight = 300.0f;
constexpr float kRecipeGridTop = 220.0f;
constexpr float kSteamSeconds = 0.7f;

// Builds one entry per recipe that has a food, each with a hidden marker, and registers the panel
// in ctx.uiMrg. BuildFormula later looks the panel up there to attach the recipe window.
void BuildCookingPanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UICookingPanel>(ctx, "CookingPanel", {980, 960}, "CookingTitle");
  fv::Transform* w = p->win;
  const auto& recipes = EconomyContent::Get().formulas;
  for (size_t i = 0; i < recipes.size(); ++i) {
    const FormulaData& recipe = recipes[i];
    // A recipe without a food gets no entry; the ones after it keep the cell their own index
    // gives.
    if (!recipe.food) continue;
    Item* entry = kit::ItemCell(w, recipe.food, {.showVitality = true});
    const int col = static_cast<int>(i) % kRecipeColumns,
              row = static_cast<int>(i) / kRecipeColumns;
    // Centres the columns on the window and lets the rows run downwards. Recipe 5 is column 1, row
    // 1: x = (1 - 1.5) * 220 = -110 and y = 220 - 300 = -80.
    static_cast<fv::RectTransform*>(entry->transform())
        ->SetAnchoredPosition(
            {(static_cast<float>(col) - (kRecipeColumns - 1) / 2.0f) * kRecipeCellWidth,
             kRecipeGridTop - static_cast<float>(row) * kRecipeCellHeight});
    auto* point = entry->gameObject()->AddComponent<FormulaPoint>();
    // The marker keeps a pointer into the recipe list, so recipes must stay a reference to the
    // content, and that list must not be resized while the panel lives.
    point->formulaData = &recipe;
    fv::Image* mark = kit::Image(entry->transform(), "Point", "ui/formula_point.svg",
                                 kit::kTopRight, {-22, -22}, {64, 64});
    // The mark lies over the entry's corner, so it must let taps through to the entry. It starts
    // hidden until FormulaPoint::JudgePoint finds both ingredients in stock.
    mark->SetRaycastTarget(false);
    mark->gameObject()->SetActive(false);
    point->point = mark->gameObject();
    // The vitality badge reads "+N" from the recipe, which every entry here has.
    if (entry->vitalityText) entry->vitalityText->SetText("+" + std::to_string(recipe.addVitality));
    // Pushed in step, so one index means the same recipe in both lists. It is not the recipe's
    // index in the content once a recipe without a food has been skipped.
    p->itemList.push_back(entry);
    p->pointList.push_back(point);
  }
  kit::Localized(w, "Hint", "CookingHint", 38, kInk, TextAnchor::MiddleCenter, kit::kBottom,
                 {0, 90}, {820, 90});
  ctx.uiMrg->cookingPanel = p;
}

// One ingredient or the food: a slot with its picture over a dark plate with the counts, where
// the white and red of the counts read.
fv::Image* RecipeSlot(fv::Transform* w, const std::string& name, float x, fv::Text*& count,
                      fv::Text** need) {
  // The slot and its plate are both children of the window, placed by the same x, so the plate is
  // not moved or hidden along with the slot.
  fv::Image* slot = kit::Image(w, name, "ui/reward_slot.svg", kit::kCenter, {x, 310}, {190, 190});
  slot->SetRaycastTarget(false);
  fv::Image* icon = kit::Image(slot->transform(), "Icon", "", kit::kCenter, {0, 6}, {130, 130});
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  fv::Image* plate =
      kit::Image(w, name + "Plate", "ui/counter_bg.svg", kit::kCenter, {x, 180}, {210, 60});
  plate->SetRaycastTarget(false);
  // "5 / 2" is one number expression: it reads left to right in every language.
  plate->rectTransform()->SetKeepLeftToRight(true);
  // An ingredient passes need and gets two labels; the food passes null and gets one centred
  // count. Both labels are 96 wide: the right-aligned count, centred at -50, ends at -2, and the
  // left-aligned need, centred at 54, starts at 6, so the numbers meet in the middle however many
  // digits they have.
  if (need) {
    count = kit::Label(plate->transform(), "Count", "", 36, Formula::kEnoughColor,
                       TextAnchor::MiddleRight, kit::kCenter, {-50, 0}, {96, 56});
    *need = kit::Label(plate->transform(), "Need", "", 36, kCream, TextAnchor::MiddleLeft,
                       kit::kCenter, {54, 0}, {96, 56});
  } else {
    count = kit::Label(plate->transform(), "Count", "", 36, kCream, TextAnchor::MiddleCenter,
                       kit::kCenter, {0, 0}, {200, 56});
  }
  return icon;
}

// Builds the recipe window and hands its parts to Formula, which fills in the texts, pictures and
// progress when a recipe is shown. The three slots sit at x -290, 0 and 290, with the plus and the
// arrow halfway between them at -145 and 145.
void BuildFormula(MainSceneContext& ctx) {
  auto* f = kit::DimmedPanel<Formula>(ctx, "FormulaPanel", {920, 1200}, "");
  // The pot's wider window showed its close button beside the recipe's.
  f->gameObject()->AddComponent<CoverBelowWhileShown>();
  fv::Transform* w = f->win;
  // The panel is made with an empty caption, but its Title object must still exist: Find's result
  // is used untested, and the food's name is put there later.
  f->titleText = w->Find("Title")->gameObject()->GetComponent<fv::LocalizedText>();
  f->itemAIcon = RecipeSlot(w, "ItemA", -290, f->itemACountText, &f->itemANeedCountText);
  kit::Label(w, "Plus", "+", 80, kInk, TextAnchor::MiddleCenter, kit::kCenter, {-145, 310},
             {90, 110});
  f->itemBIcon = RecipeSlot(w, "ItemB", 0, f->itemBCountText, &f->itemBNeedCountText);
  kit::Image(w, "Arrow", "ui/arrow_right.svg", kit::kCenter, {145, 310}, {90, 74});
  f->itemCIcon = RecipeSlot(w, "Food", 290, f->itemCCountText, nullptr);

  // The pot over its fire; the steam rises while a run cooks.
  kit::Image(w, "Pot", "scenery/cooking_pot.svg", kit::kCenter, {0, -90}, {270, 240})
      ->SetRaycastTarget(false);
  fv::Image* steam = kit::Image(w, "Steam", "ui/pot_steam.svg", kit::kCenter, {0, 80}, {180, 120});
  steam->SetRaycastTarget(false);
  // Swells to 1.15 and shrinks back, 0.7 s each way, without end. The tween is made once here and
  // linked to the steam object; a run just switches that object on and off.
  fv::Tween::Scale(steam->transform(), 1.15f, kSteamSeconds)
      .SetLoops(-1, fv::LoopType::Yoyo)
      .SetLink(steam->gameObject(), true);
  steam->gameObject()->SetActive(false);
  f->cookingFx = steam->gameObject();

  kit::Image(w, "VitalityIcon", "ui/icon_vitality.svg", kit::kCenter, {-150, -250}, {70, 70});
  kit::Localized(w, "VitalityLabel", "PerPortion", 36, kInk, TextAnchor::MiddleLeft, kit::kCenter,
                 {30, -250}, {260, 60});
  f->addVitalityText = kit::Label(w, "AddVitality", "", 44, kit::colors::kBrown,
                                  TextAnchor::MiddleLeft, kit::kCenter, {230, -250}, {160, 64});
  f->slider = kit::ProgressBar(w, "Progress", {0, -335}, {640, 44});
  // The button handlers hold this Ref and test it at each click instead of relying on the bare
  // pointer.
  fv::Ref<Formula> ref(f);
  f->mergeBtn = kit::CaptionButton(w, "MergeButton", "ui/button_green.svg", "Cook", kit::kCenter,
                                   {0, -465}, {360, 120}, [ref] {
                                     if (ref) ref->MergeStart();
                                   });
  // Shares its place with the start button, so at most one of the two should be visible. It starts
  // hidden because no run is going when the window is built.
  f->stopMergeBtn = kit::CaptionButton(w, "StopMergeButton", "ui/button_orange.svg", "StopCooking",
                                       kit::kCenter, {0, -465}, {360, 120}, [ref] {
                                         if (ref) ref->MergeStop();
                                       });
  f->stopMergeBtn->gameObject()->SetActive(false);
  // Works because the pot's panel was built and registered first; without it the recipe window
  // stays unattached.
  if (ctx.uiMrg->cookingPanel) ctx.uiMrg->cookingPanel->formula = f;
}

// The order matters: BuildFormula attaches its window to the panel that BuildCookingPanel has just
// registered.
void BuildCooking(MainSceneContext& ctx) {
  BuildCookingPanel(ctx);
  BuildFormula(ctx);
  // The pot in the altar area, named at its foot like every building.
  if (fv::Transform* pot = ctx.areas[0]->Find("CookingPot"))
    kit::NamePlate(ctx.worldLabels, "CookingPotName", "CookingTitle", pot, {0, -1.25f});
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "cooking"; }
  std::vector<std::string> Taps() const override { return {"Pot"}; }
  // The tapped name is not examined, since Taps lists a single one. A second name there would need
  // a branch here.
  void OnTap(const std::string&, fv::GameObject&) override {
    if (UICookingPanel* pot = UIMrg::Find(&UIMrg::cookingPanel)) pot->Active();
  }
  void Build(MainSceneContext& ctx) override { BuildCooking(ctx); }
};

}  // namespace

// The module is created on the first call and the same object is returned from then on, so callers
// may keep the reference.
GameModule& CookingModule() {
  static Module module;
  return module;
}

}  // namespace flint
