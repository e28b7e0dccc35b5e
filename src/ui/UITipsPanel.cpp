/*
 * Turns a tip type or a translation name into one authored object and floats it upward. The static
 * entry points find the panel through UIMrg, and both routes end in Rise. Awake must have filled
 * the map before a typed tip can appear.
 */
#include "ui/UITipsPanel.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LocalizedText.h"
#include "ui/UIMrg.h"

namespace flint {

void UITipsPanel::Awake() {
  tipDictionary.clear();
  // The list index becomes the enum value, so entry 5 answers LockTip; types past a shorter list
  // stay unmapped and ShowTip ignores them.
  for (size_t i = 0; i < tipsList.size(); ++i) tipDictionary[static_cast<TipType>(i)] = tipsList[i];
}

void UITipsPanel::ShowTip(TipType tip) {
  auto it = tipDictionary.find(tip);
  if (it == tipDictionary.end() || !it->second) return;
  Rise(it->second);
}

void UITipsPanel::ShowReasonTip(const std::string& translationName) {
  if (!reasonTip) return;
  if (auto* text = reasonTip->GetComponentInChildren<fv::LocalizedText>(true))
    text->SetTranslationName(translationName);
  Rise(reasonTip);
}

void UITipsPanel::Reason(const std::string& translationName) {
  UIMrg* mrg = UIMrg::Instance();
  if (mrg && mrg->TipsPanel()) mrg->TipsPanel()->ShowReasonTip(translationName);
}

void UITipsPanel::Rise(fv::GameObject* obj) {
  // Without this reset a repeated tip would start at the height where its last rise ended.
  obj->transform()->SetLocalPosition({0, 0, 0});
  obj->SetActive(true);
  fv::Ref<fv::GameObject> ref(obj);
  // An earlier rise of the same tip keeps running and hides it when it ends, as it always has.
  fv::Tween::LocalMoveY(obj->transform(), kRiseUnits, kRiseSeconds).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void UITipsPanel::Show(TipType tip) {
  UIMrg* mrg = UIMrg::Instance();
  if (mrg && mrg->TipsPanel()) mrg->TipsPanel()->ShowTip(tip);
}

}  // namespace flint
