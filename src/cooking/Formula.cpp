/*
 * Cooks one formula portion by portion in its own window. Init fills the window and opens it;
 * MergeStart begins a slider fill whose end calls CookOne, which pays the ingredients, adds the
 * food and begins the next fill. The chain ends when the stock no longer covers a portion or
 * MergeStop kills the tween. isCooking remembers that this opening cooked something, which
 * UnActive reads on closing.
 */
#include "cooking/Formula.h"

#include "cooking/FormulaPoint.h"
#include "cooking/UICookingPanel.h"
#include "economy/EconomyData.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "rewards/TaskManager.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void Play(const char* sound) {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(sound, 1.0f);
}

void Show(fv::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}

// Base resources go through the game manager so their counters on the main screen follow.
void Pay(ItemData* item, int value) {
  if (GameManager* gm = GameManager::Instance()) {
    gm->UseResources(item->name(), value);
  } else {
    item->AddCount(value);
  }
}

void ShowCount(fv::Text* count, fv::Text* need, const ItemData* item, int perPortion) {
  if (count) {
    count->SetText(Common::GetStrByIntger(item ? item->count : 0));
    // Exactly one portion in stock counts as enough; a null item shows 0 in the short colour.
    const bool enough = item && item->count >= perPortion;
    count->SetColor(enough ? Formula::kEnoughColor : Formula::kShortColor);
  }
  if (need) need->SetText("/ " + std::to_string(perPortion));
}

}  // namespace

void Formula::Init(const FormulaData* newFormula) {
  // MergeStop also plays the click, so it is called only for a running fill; the buttons and
  // slider are reset below in either case.
  if (IsRunning()) MergeStop();
  ShowRunning(false);
  if (slider) slider->SetValue(0);
  formulaData = newFormula;
  if (formulaData) {
    FillCounts();
    if (titleText) titleText->SetTranslationName(formulaData->name);
    if (itemAIcon && formulaData->itemA) itemAIcon->SetSprite(formulaData->itemA->itemBag());
    if (itemBIcon && formulaData->itemB) itemBIcon->SetSprite(formulaData->itemB->itemBag());
    if (itemCIcon && formulaData->food) itemCIcon->SetSprite(formulaData->food->itemBag());
    if (addVitalityText) addVitalityText->SetText("+ " + std::to_string(formulaData->addVitality));
  }
  Active();
}

// Needs a non-null formulaData; Init and CookOne both test it before calling.
void Formula::FillCounts() {
  const FormulaData& f = *formulaData;
  ShowCount(itemACountText, itemANeedCountText, f.itemA, f.itemACount);
  ShowCount(itemBCountText, itemBNeedCountText, f.itemB, f.itemBCount);
  if (itemCCountText && f.food) itemCCountText->SetText(Common::GetStrByIntger(f.food->count));
}

void Formula::Active() {
  // Nothing has been cooked in this opening yet; nothing can be before the window stands.
  OpenScaling([this] { isCooking = false; });
}

void Formula::UnActive() {
  if (!isOpen) return;
  MergeStop();
  CloseScaling(false);
  // MergeStop leaves this flag alone, so food cooked earlier in this opening still leads to
  // ShowFormula even if cooking had already stopped.
  if (isCooking) {
    UIMrg* mrg = UIMrg::Instance();
    if (UICookingPanel* panel = mrg ? mrg->CookingPanel() : nullptr) panel->ShowFormula();
  }
}

void Formula::CloseWithPot() {
  if (!gameObject()->activeSelf()) return;
  if (isOpen) {
    UnActive();
    return;
  }
  // Reached when the object is active but isOpen is false. UnActive would return at once in that
  // state, so the fill is stopped and the window closed directly.
  MergeStop();
  CloseAtOnce();
}

void Formula::MergeStart() {
  Play("Click");
  if (!formulaData || !FormulaPoint::IsCookable(*formulaData)) {
    UITipsPanel::Show(TipType::ItemsTip);
    return;
  }
  // A second tap while running would start a second fill and cook twice a second.
  if (IsRunning()) return;
  ShowRunning(true);
  StartFill();
}

void Formula::StartFill() {
  if (!slider) return;
  slider->SetValue(0);
  fv::Ref<Formula> self(this);
  // The callback tests its Ref before use, so a fill that ends after the Ref has gone empty cooks
  // nothing.
  tween = fv::UITween::DOValue(slider, 1.0f, kPortionSeconds).OnComplete([self] {
    if (self) self->CookOne();
  });
}

void Formula::CookOne() {
  // The finished tween is let go first, because StartFill below may store a new one that a later
  // reset would drop.
  tween.reset();
  if (!formulaData) return;
  const FormulaData& f = *formulaData;
  // The stock may have changed since the fill began (a harvest, another panel): check again
  // before paying, so no count goes below zero.
  if (!FormulaPoint::IsCookable(f)) {
    MergeStop();
    return;
  }
  Play("Formula");
  // Payments are negative changes: a portion that needs 3 sends -3.
  Pay(f.itemA, -f.itemACount);
  Pay(f.itemB, -f.itemBCount);
  if (f.food) f.food->AddCount(1);
  FillCounts();
  // This portion is already taken from the stock, so the test is about the next one: 5 of an
  // ingredient at 2 a portion cooks twice, then the 1 left stops it.
  if (FormulaPoint::IsCookable(f)) {
    StartFill();
  } else {
    MergeStop();
  }
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddTaskProgress(TaskType::FoodTask, 1);
  isCooking = true;
}

void Formula::MergeStop() {
  Play("Click");
  ShowRunning(false);
  // Killed while the handle still refers to it; a fill left running would end in CookOne and pay
  // for a portion after the stop. The slider goes back to zero only afterwards, when no tween can
  // move it again.
  tween.Kill();
  tween.reset();
  if (slider) slider->SetValue(0);
}

void Formula::ShowRunning(bool running) {
  Show(mergeBtn, !running);
  Show(stopMergeBtn, running);
  if (cookingFx) cookingFx->SetActive(running);
}

}  // namespace flint
