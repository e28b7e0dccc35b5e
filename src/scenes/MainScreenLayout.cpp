// The main screen: counters at the top, the panel buttons down the right, the bag and the
// creel, the navigation bar at the bottom, the curtains and the warning overlay.

#include <map>
#include <memory>

#include "economy/GameManager.h"
#include "foundation/GameModule.h"
#include "foundation/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "ui/ClearOfPanels.h"
#include "ui/TopInset.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

constexpr int kIconPoolSize = 12;

// Area captions and icons, in bar order (area 0 .. 4).
struct NavSpec {
  const char* name;
  const char* caption;
  const char* icon;
};
constexpr NavSpec kNav[5] = {{"NavAltar", "NavAltar", "altar"},
                             {"NavPen", "NavPen", "pen"},
                             {"NavFarm", "NavFarm", "farm"},
                             {"NavSeeker", "NavSeeker", "seeker"},
                             {"NavYard", "NavYard", "yard"}};

fv::Text* Counter(fv::Transform* parent, const std::string& name, const std::string& icon,
                  float y) {
  fv::Image* bg = kit::Image(parent, name, "ui/counter_bg.svg", kit::kCenter, {0, y}, {300, 84});
  kit::Image(bg->transform(), "Icon", icon, kit::kLeft, {34, 0}, {84, 84});
  return kit::Label(bg->transform(), "Count", "0", 44, kit::colors::kCream,
                    fv::TextAnchor::MiddleCenter, kit::kCenter, {30, 0}, {200, 70});
}

void BuildCounters(MainSceneContext& ctx, UIMainPanel* main) {
  // The block sits against the top-right corner; hiding it slides it off to the right.
  fv::RectTransform* block =
      kit::Rect(ctx.mainScreen, "ResourcesUI", kit::kTopRight, {-300, -190}, {320, 300});
  main->resourcesUI = block;
  block->gameObject()->AddComponent<TopInset>();
  block->gameObject()->AddComponent<ClearOfPanels>()->panels = ctx.panels;
  GameManager* gm = ctx.gameManager;
  gm->meatText = Counter(block, "MeatCounter", "icons/meat.svg", 96);
  gm->woodText = Counter(block, "WoodCounter", "icons/wood.svg", 0);
  gm->stoneText = Counter(block, "StoneCounter", "icons/stone.svg", -96);
}

void BuildPanelButtons(MainSceneContext& ctx, UIMainPanel* main) {
  fv::RectTransform* list =
      kit::Rect(ctx.mainScreen, "BtnList", kit::kTopLeft, {100, -520}, {150, 680});
  main->btnList = list->gameObject();
  list->gameObject()->AddComponent<TopInset>();
  struct Spec {
    const char* name;
    const char* icon;
    void (UIMainPanel::*open)();
  };
  const Spec specs[] = {{"CheckInButton", "ui/icon_checkin.svg", &UIMainPanel::OpenSignIn},
                        {"TaskButton", "ui/icon_task.svg", &UIMainPanel::OpenTask},
                        {"WarehouseButton", "ui/icon_warehouse.svg", &UIMainPanel::OpenWarehouse},
                        {"SettingsButton", "ui/icon_settings.svg", &UIMainPanel::OpenSetting}};
  float y = 255;
  for (const Spec& spec : specs) {
    fv::Ref<UIMainPanel> ref(main);
    auto open = spec.open;
    fv::Button* b = kit::Button(list, spec.name, "ui/round_button.svg", kit::kCenter, {0, y},
                                {140, 140}, [ref, open] {
                                  if (ref) (ref.get()->*open)();
                                });
    kit::Image(b->transform(), "Icon", spec.icon, kit::kCenter, {0, 0}, {92, 92})
        ->SetRaycastTarget(false);
    y -= 170;
  }
  // The bag and the creel: the targets of flying icons. They share the strip between the lower
  // row of plots and the bar, where no world object is tapped.
  fv::Button* bag = kit::Button(ctx.mainScreen, "Bag", "ui/bag.svg", kit::kBottomRight,
                                UIMainPanel::kFlyTargetHome[1], {150, 150}, nullptr);
  ctx.gameManager->bag = bag->transform();
  fv::Image* creel = kit::Image(ctx.mainScreen, "Creel", "ui/creel.svg", kit::kBottomRight,
                                UIMainPanel::kFlyTargetHome[0], {130, 130});
  ctx.gameManager->creel = creel->transform();
  main->flyTargets = {creel->rectTransform(), static_cast<fv::RectTransform*>(bag->transform())};
}

void BuildNavigation(MainSceneContext& ctx, UIMainPanel* main) {
  fv::Image* bar =
      kit::Image(ctx.mainScreen, "NavBar", "ui/nav_bar.svg", kit::kBottom, {0, 118}, {1080, 236});
  auto* layout = bar->gameObject()->AddComponent<fv::HorizontalLayoutGroup>();
  layout->childAlignment = fv::TextAnchor::MiddleCenter;
  layout->childControlWidth = false;
  layout->childForceExpandWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  // Pivot on the bottom edge: anchored y 0 shows the bar, -500 hides it below the screen.
  bar->rectTransform()->SetPivot({0.5f, 0});
  bar->rectTransform()->SetAnchoredPosition({0, 0});
  main->navBar = bar->rectTransform();
  main->navBgList = {"ui/nav_bg_0.svg", "ui/nav_bg_1.svg"};
  for (int i = 0; i < 5; ++i) {
    const NavSpec& spec = kNav[i];
    const bool selected = i == 2;
    const float width = selected ? NavigationBtn::kSelectedWidth : NavigationBtn::kUnselectedWidth;
    fv::Button* button =
        kit::Button(bar->transform(), spec.name, main->navBgList[selected ? 1 : 0], kit::kCenter,
                    {0, 0}, {width, NavigationBtn::kHeight}, nullptr);
    auto* nav = button->gameObject()->AddComponent<NavigationBtn>();
    nav->mainPanel = main;
    nav->btnBG = button->gameObject()->GetComponent<fv::Image>();
    nav->iconList = {std::string("ui/nav_") + spec.icon + "_0.svg",
                     std::string("ui/nav_") + spec.icon + "_1.svg"};
    // The selection animation moves the icon's local height between two fixed values; with the
    // button and the icon both pivoted on their bottom edge those heights are the icon's foot
    // above the button's foot, so a selected icon stands over the caption and an unselected one
    // sits in the plate. The resting layout uses the same heights, so nothing jumps on a tap.
    auto* buttonRect = static_cast<fv::RectTransform*>(button->transform());
    buttonRect->SetPivot({0.5f, 0});
    nav->icon = kit::Image(button->transform(), "Icon", nav->iconList[selected ? 1 : 0],
                           kit::kBottom, {0, 0}, {130, 130});
    nav->icon->SetRaycastTarget(false);
    nav->icon->rectTransform()->SetPivot({0.5f, 0});
    nav->icon->rectTransform()->SetAnchoredPosition(
        {0, selected ? NavigationBtn::kSelectedIconY : NavigationBtn::kUnselectedIconY});
    // Only the selected button shows its title, on the light ochre plate: dark ink reads there.
    fv::Text* caption =
        kit::Localized(button->transform(), "Title", spec.caption, 40, kit::colors::kInk,
                       fv::TextAnchor::MiddleCenter, kit::kBottom, {0, 40}, {240, 56});
    nav->title = caption->transform();
    if (!selected) nav->title->SetLocalScale({0, 0, 0});
    fv::Ref<NavigationBtn> ref(nav);
    button->onClick.AddListener([ref] {
      if (ref) ref->NavigationBtnOnclick();
    });
    main->navList.push_back(nav);
  }
}

void BuildOverlays(MainSceneContext& ctx, UIMainPanel* main) {
  fv::RectTransform* curtain = kit::Stretch(ctx.mainScreen, "Curtain");
  fv::Image* left =
      kit::Image(curtain, "CurtainLeft", "ui/curtain_left.svg", kit::kLeft, {0, 0}, {1100, 1920});
  left->rectTransform()->SetPivot({1, 0.5f});
  left->rectTransform()->SetAnchoredPosition({0, 0});
  left->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 1});
  left->rectTransform()->SetSizeDelta({1100, 0});
  fv::Image* right = kit::Image(curtain, "CurtainRight", "ui/curtain_right.svg", kit::kRight,
                                {0, 0}, {1100, 1920});
  right->rectTransform()->SetPivot({0, 0.5f});
  right->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 1});
  right->rectTransform()->SetSizeDelta({1100, 0});
  right->rectTransform()->SetAnchoredPosition({0, 0});
  main->transitionLeft = left->rectTransform();
  main->transitionRight = right->rectTransform();

  fv::RectTransform* warnRect = kit::Stretch(ctx.mainScreen, "Warning");
  fv::Image* warning = warnRect->gameObject()->AddComponent<fv::Image>();
  // Dark at the edges only, so what the warning frames (the altar's ritual) stays in sight.
  warning->SetSprite("ui/warning_vignette.svg");
  warning->SetColor({0, 0, 0, 0});
  warnRect->gameObject()->SetActive(false);
  main->warning = warning;
}

void BuildMainScreen(MainSceneContext& ctx) {
  auto* main = ctx.mainScreen->gameObject()->AddComponent<UIMainPanel>();
  ctx.uiMrg->mainPanel = main;
  BuildCounters(ctx, main);
  BuildPanelButtons(ctx, main);
  BuildNavigation(ctx, main);
  BuildOverlays(ctx, main);

  GameManager* gm = ctx.gameManager;
  gm->meatUI = FlyingIcon("icons/meat.svg");
  gm->woodUI = FlyingIcon("icons/wood.svg");
  gm->stoneUI = FlyingIcon("icons/stone.svg");
  for (const fv::Template* t : {gm->meatUI, gm->woodUI, gm->stoneUI})
    ctx.pools->UIItemPools.emplace_back(t, kIconPoolSize);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "main screen"; }
  void Build(MainSceneContext& ctx) override { BuildMainScreen(ctx); }
};

}  // namespace

GameModule& MainScreenModule() {
  static Module module;
  return module;
}

}  // namespace flint
