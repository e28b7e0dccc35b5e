#include "ui/UIGuidePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuideController.h"
#include "ui/GuideUI.h"
#include "ui/Step.h"
#include "ui/TutorialRecord.h"
#include "ui/UIMrg.h"

namespace flint {

void UIGuidePanel::Active() {
  gameObject()->SetActive(true);
}

void UIGuidePanel::UnActive() {
  gameObject()->SetActive(false);
}

void UIGuidePanel::Start() {
  ExecuteStep(0);
  if (!TutorialRecord::Completed().Has() && giveStartingStock) giveStartingStock();
}

void UIGuidePanel::Update() {
  // A step whose first choice of target appears or goes (a panel opening over the world) moves
  // its hole there at once.
  if (currentStep < 0 || currentStep >= static_cast<int>(stepList.size()) || !guideController)
    return;
  Step* step = stepList[static_cast<size_t>(currentStep)];
  if (!step) return;
  // The pointer rides on the hole while it glides, rather than waiting at the old centre.
  if (step->targetPos) {
    const fv::Vector3 c = guideController->Center();
    step->targetPos->SetAnchoredPosition({c.x, c.y});
  }
  if (step->targets.size() < 2) return;
  fv::RectTransform* now = step->CurrentTarget();
  if (now != guideController->target)
    guideController->Guide(now, step->guideType, step->scale, step->scaleTime,
                           TranslateType::Direct, 0);
}

std::string UIGuidePanel::CurrentEvent() const {
  if (currentStep < 0 || currentStep >= static_cast<int>(stepList.size())) return {};
  return stepList[static_cast<size_t>(currentStep)]->eventName;
}

void UIGuidePanel::Report(const std::string& eventName) {
  if (UIGuidePanel* guide = UIMrg::Find(&UIMrg::guidePanel)) guide->NextStep(eventName);
}

std::string UIGuidePanel::Awaited() {
  UIGuidePanel* guide = UIMrg::Find(&UIMrg::guidePanel);
  return guide ? guide->CurrentEvent() : std::string();
}

bool UIGuidePanel::NextStep(const std::string& eventName) {
  if (currentStep < 0 || currentStep >= static_cast<int>(stepList.size())) return false;
  if (eventName != stepList[static_cast<size_t>(currentStep)]->eventName) return false;
  ExecuteStep(currentStep + 1);
  return true;
}

void UIGuidePanel::ExecuteStep(int num) {
  for (Step* step : stepList)
    if (step) step->gameObject()->SetActive(false);
  currentStep = num;
  const int count = static_cast<int>(stepList.size());
  if (num >= 0 && num < count) {
    stepList[static_cast<size_t>(num)]->Excute(guideController);
  } else if (num == count) {
    Complete();
  }
}

void UIGuidePanel::GuideToPlant() {
  if (TutorialRecord::Completed().Has()) return;
  auto reset = [](fv::Transform* marker) {
    if (GuideUI* ui = marker ? marker->gameObject()->GetComponent<GuideUI>() : nullptr) ui->Reset();
  };
  reset(ToSeek);
  if (NextStep("Plant")) return;
  reset(SelectAnimal);
  if (NextStep("Husbandry")) return;
  NextStep("Harvest");
}

void UIGuidePanel::Complete() {
  UnActive();
  if (giveGift) giveGift();
  TutorialRecord::Completed().Set(1);
  // The 60-second cycle ("Offline", vitality, the lucky chest) stays off while the tutorial runs
  // so nothing falls across its steps; it starts now, so a player who leaves straight after is
  // paid for the time away like any other.
  if (startCycle) startCycle();
  // The panel is hidden by now, so the wait runs on a tween of its own rather than on the panel.
  auto open = openDaily;
  fv::Tween::DelayedCall(kCheckInDelaySeconds, [open] {
    if (open) open();
  });
}

}  // namespace flint
