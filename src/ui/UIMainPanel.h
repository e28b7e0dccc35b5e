#pragma once
// The main screen: navigation bar, resource counters, panel buttons, curtains, warning overlay.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "ui/UIPanel.h"

namespace fv {
class Image;
class RectTransform;
class HorizontalLayoutGroup;
class GameObject;
}  // namespace fv

namespace flint {

class NavigationBtn;

class UIMainPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIMainPanel"; }
  void Start() override;
  // A desktop window resized while the village runs: the bar is scaled for its new width.
  void LateUpdate() override;

  void SwitchNavigationBtn(NavigationBtn* navigationBtn);
  void ShowTransition();
  void HideTransition();
  // A change of view behind the curtains, as the mini-games go in and out: the curtains close,
  // `behind` runs while they hide the world, and `opened` as they part again. The timeline is
  // bound to `owner`, so it dies with the module that asked for it, and keeps its time even in
  // a scene without a main screen.
  static void ChangeBehindCurtains(fv::GameObject* owner, std::function<void()> behind,
                                   std::function<void()> opened);
  void ShowWarning();
  void HideWarning();
  void ShowAllUI();
  // Hides the counters, the buttons and the bar for a mini-game or the ritual. With a `shore`
  // the creel and the bag go to stand over that world spot (the water's bank), and come back
  // to their corner with ShowAllUI.
  void HideAllUI(fv::Transform* shore = nullptr);
  void ResetHorizontalLayoutGroup();
  void OpenSetting();
  void OpenWarehouse();
  void OpenSignIn();
  void OpenTask();
  // The tutorial when it was never completed, else the offline-earnings check.
  void OpenGuidePanel();
  // One tick of the 60-second cycle: every third one drops the lucky chest across the screen.
  void ShowLuckyChest();
  // The falling chest's tap: stops it, hides it and opens the chest's panel.
  void OpenLuckyChest();

  static constexpr float kCurtainSeconds = 0.5f;
  // How long the curtains stay shut for a change behind them, and how long after they part the
  // change is done.
  static constexpr float kBehindCurtainsSeconds = 1.0f;
  static constexpr float kCurtainsPartingSeconds = 0.5f;
  static constexpr float kCurtainOpenX = 1000.0f;
  static constexpr float kWarningSeconds = 1.0f;
  static constexpr float kControlsSeconds = 0.5f;
  static constexpr int kTicksPerChest = 3;
  // What the main screen opens through the module that owns it: its panel buttons, the falling
  // chest's offer, and at start the offline-earnings check, which starts the 60-second cycle.
  static constexpr const char* kOpenCheckIn = "CheckIn";
  static constexpr const char* kOpenTasks = "Tasks";
  static constexpr const char* kOpenWarehouse = "Warehouse";
  static constexpr const char* kOpenLuckyChest = "LuckyChest";
  static constexpr const char* kOpenOffline = "Offline";
  static constexpr std::array<const char*, 5> kOpens = {kOpenCheckIn, kOpenTasks, kOpenWarehouse,
                                                        kOpenLuckyChest, kOpenOffline};
  static constexpr float kChestFallSeconds = 20.0f;
  // The fall starts this far above the top edge and ends this far below the bottom edge.
  static constexpr float kChestStartAbove = 300.0f;
  static constexpr float kChestEndBelow = 200.0f;
  // The creel's and the bag's corner, and their places round a mini-game's shore spot (world
  // units from it).
  static constexpr fv::Vector2 kFlyTargetAnchor{1, 0};
  static constexpr std::array<fv::Vector2, 2> kFlyTargetHome{fv::Vector2{-260, 380},
                                                             fv::Vector2{-100, 380}};
  static constexpr std::array<fv::Vector2, 2> kFlyTargetOnShore{fv::Vector2{-0.8f, 0},
                                                                fv::Vector2{0.8f, 0.05f}};

  std::vector<NavigationBtn*> navList;
  std::vector<std::string> navBgList;  // [0] unselected, [1] selected
  NavigationBtn* curNavigationBtn = nullptr;
  fv::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;
  fv::RectTransform* navBar = nullptr;
  fv::RectTransform* resourcesUI = nullptr;
  fv::RectTransform* transitionLeft = nullptr;
  fv::RectTransform* transitionRight = nullptr;
  fv::Image* warning = nullptr;
  fv::GameObject* btnList = nullptr;
  fv::Transform* luckyChest = nullptr;
  // The creel and the bag, the flying icons' targets, in that order.
  std::array<fv::RectTransform*, 2> flyTargets{};
  int boxCount = 0;
  fv::TweenHandle tween;

 private:
  // The screen the bar was last scaled for.
  int fittedWidth_ = 0, fittedHeight_ = 0;
};

// One button of the navigation bar; its area is its position among its siblings.
class NavigationBtn : public fv::Component {
 public:
  const char* TypeName() const override { return "NavigationBtn"; }
  void Start() override;

  void NavigationBtnOnclick();
  void Selected();
  void UnSelected();
  int AreaIndex() const;

  static constexpr float kSelectedWidth = 250.0f;
  static constexpr float kUnselectedWidth = 208.0f;
  static constexpr float kHeight = 236.0f;
  static constexpr float kSelectedIconY = 120.0f;
  static constexpr float kUnselectedIconY = 10.0f;
  static constexpr float kSeconds = 0.1f;

  UIMainPanel* mainPanel = nullptr;
  fv::Image* btnBG = nullptr;
  fv::Image* icon = nullptr;
  fv::Transform* title = nullptr;
  std::vector<std::string> iconList;  // [0] unselected, [1] selected
  fv::RectTransform* rectTransform = nullptr;
  fv::TweenHandle btnTweener, imgTweener, textTweener;

 private:
  void Animate(bool selected);
};

}  // namespace flint
