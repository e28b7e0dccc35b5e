// The desktop's keys, which stand for taps on the main screen's and the panels' buttons.

#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "ui/DesktopKeys.h"
#include "ui/MainSceneContext.h"
#include "ui/UIMrg.h"

namespace flint {

namespace {

void BuildDesktopKeys(MainSceneContext& ctx) {
  auto* keys = ctx.scene.CreateObject("DesktopKeys", ctx.managers)->AddComponent<DesktopKeys>();
  keys->mainPanel = ctx.uiMrg->mainPanel;
  keys->panels = ctx.panels;
  keys->mainScreen = ctx.mainScreen;
  if (!keys->mainPanel) ctx.scene.ReportBuildFault("no main screen for the desktop's keys");
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "desktop keys"; }
  void Build(MainSceneContext& ctx) override { BuildDesktopKeys(ctx); }
};

}  // namespace

GameModule& DesktopKeysModule() {
  static Module module;
  return module;
}

}  // namespace flint
