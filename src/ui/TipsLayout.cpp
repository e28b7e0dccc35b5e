// The floating tips that tell the player why an action is refused.

#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BodyBox.h"
#include "ui/MainSceneContext.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"
#include "ui/UiKit.h"

namespace flint {

namespace {

// Builds the tips hidden under one full-canvas root and hands their panel to the interface
// manager, through which other code reaches them.
void BuildTips(MainSceneContext& ctx) {
  fv::RectTransform* root = kit::Stretch(ctx.canvas, "TipsPanel");
  auto* tips = root->gameObject()->AddComponent<UITipsPanel>();
  auto tip = [&](const std::string& name, const std::string& text) {
    fv::Image* bg = kit::Image(root, name, "ui/tip_bg.svg", kit::kCenter, {0, 0}, {760, 120});
    // A tip lies over the screen, so taps have to pass through its background.
    bg->SetRaycastTarget(false);
    fv::Text* line = kit::Localized(bg->transform(), "Text", text, 42, kit::colors::kCream,
                                    fv::TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {720, 100});
    bg->gameObject()->AddComponent<BodyBox>()->Hold(line, 10);
    bg->gameObject()->SetActive(false);
    return bg->gameObject();
  };
  // Each name serves as both object name and text key. The list keeps the order of kTipNames, so a
  // position in one fits the other.
  for (const char* name : kTipNames) tips->tipsList.push_back(tip(name, name));
  // Held apart from tipsList, which therefore stays the same length as kTipNames.
  tips->reasonTip = tip("ReasonTip", "");
  ctx.uiMrg->tipsPanel = tips;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "tips"; }
  void Build(MainSceneContext& ctx) override { BuildTips(ctx); }
};

}  // namespace

GameModule& TipsModule() {
  // Constructed on the first call; every later call returns the same module.
  static Module module;
  return module;
}

}  // namespace flint
