#include "ui/UITipsPanel.h"

#include "platform/tween/Tween.h"
#include "ui/UIMrg.h"

namespace flint {

void UITipsPanel::Awake() {
  tipDictionary.clear();
  for (size_t i = 0; i < tipsList.size(); ++i) tipDictionary[static_cast<TipType>(i)] = tipsList[i];
}

void UITipsPanel::ShowTip(TipType tip) {
  auto it = tipDictionary.find(tip);
  if (it == tipDictionary.end() || !it->second) return;
  fv::GameObject* obj = it->second;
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
