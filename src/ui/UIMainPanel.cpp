/*
 * Runs the main screen: it opens the curtains, picks the tutorial or the offline check at start,
 * and moves the controls away and back for other views. A tap on a navigation button goes through
 * SwitchNavigationBtn, which animates the new and the old button; the camera moves when the new
 * one has finished widening. ShowAllUI undoes what HideAllUI did to the controls. Callbacks that
 * run later hold a Ref or look the panel up again, since the object may be gone by then.
 */
#include "ui/UIMainPanel.h"

#include "foundation/BackManager.h"
#include "foundation/Modules.h"
#include "foundation/ScreenFit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITween.h"
#include "ui/GameCamera.h"
#include "ui/TutorialRecord.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"
#include "ui/UISettingPanel.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

// Index in navList of the button that counts as current when the scene starts.
constexpr int kStartButton = 2;
constexpr float kGuideHookDelay = 1.0f;

}  // namespace

void UIMainPanel::Start() {
  HideTransition();
  if (navBar) {
    navBar->SetLocalScale({ScreenFit::UIScale_L, ScreenFit::UIScale_L, 1});
    horizontalLayoutGroup = navBar->gameObject()->GetComponent<fv::HorizontalLayoutGroup>();
  }
  fittedWidth_ = fv::Screen::width();
  fittedHeight_ = fv::Screen::height();
  // Set directly rather than through SwitchNavigationBtn, so no button animates and the camera
  // stays put. A tap on this button then changes nothing until another has been chosen.
  if (navList.size() > kStartButton) curNavigationBtn = navList[kStartButton];
  OpenGuidePanel();
}

// Compares the screen with the last fitted size every frame and does the work only on a change.
// Compute has to come before the bar is scaled, because UIScale_L is read from ScreenFit.
void UIMainPanel::LateUpdate() {
  const int w = fv::Screen::width(), h = fv::Screen::height();
  if (w == fittedWidth_ && h == fittedHeight_) return;
  fittedWidth_ = w;
  fittedHeight_ = h;
  ScreenFit::Compute(w, h);
  if (navBar) navBar->SetLocalScale({ScreenFit::UIScale_L, ScreenFit::UIScale_L, 1});
}

void UIMainPanel::OpenGuidePanel() {
  if (TutorialRecord::Completed().Has()) {
    // The offline-earnings check, which also starts the 60-second cycle.
    Modules::Open(kOpenOffline);
  } else if (UIGuidePanel* guide = UIMrg::Find(&UIMrg::guidePanel)) {
    guide->Active();
  }
}

// Ticks one and two only count; the third resets the count and drops the chest. On a canvas 1920
// units high, half is 960, so the fall runs from 1260 down to -1160.
void UIMainPanel::ShowLuckyChest() {
  if (++boxCount < kTicksPerChest) return;
  boxCount = 0;
  if (!luckyChest) return;
  // Heights in canvas units, the chest's own: in screen pixels a small window would start and
  // end the fall inside the view.
  const int half = static_cast<int>(fv::Canvas::kHeightUnits) / 2;
  luckyChest->SetLocalPosition({0, static_cast<float>(half) + kChestStartAbove, 0});
  luckyChest->gameObject()->SetActive(true);
  // A fall still under way is stopped first, or two tweens would move the same chest.
  tween.Kill();
  tween = fv::Tween::LocalMoveY(luckyChest, -static_cast<float>(half) - kChestEndBelow,
                                kChestFallSeconds);
}

void UIMainPanel::OpenLuckyChest() {
  tween.Kill();
  if (luckyChest) luckyChest->gameObject()->SetActive(false);
  Modules::Open(kOpenLuckyChest);
}

// A tap on the current button, or a null one, is ignored, so its animation and the camera move are
// not repeated.
void UIMainPanel::SwitchNavigationBtn(NavigationBtn* b) {
  if (!b || b == curNavigationBtn) return;
  b->Selected();
  if (curNavigationBtn) curNavigationBtn->UnSelected();
  curNavigationBtn = b;
}

void UIMainPanel::ShowTransition() {
  if (!transitionLeft || !transitionRight) return;
  // HideTransition switches this parent off once the curtains are open, so it has to be on again
  // before they can be seen closing.
  transitionLeft->transform()->parent()->gameObject()->SetActive(true);
  fv::UITween::DOAnchorPosX(transitionLeft, 0, kCurtainSeconds);
  fv::UITween::DOAnchorPosX(transitionRight, 0, kCurtainSeconds);
}

void UIMainPanel::HideTransition() {
  if (!transitionLeft || !transitionRight) return;
  fv::UITween::DOAnchorPosX(transitionLeft, -kCurtainOpenX, kCurtainSeconds);
  fv::Ref<fv::GameObject> curtain(transitionRight->transform()->parent()->gameObject());
  // Both halves take the same time, so one callback is enough to switch off their shared parent.
  fv::UITween::DOAnchorPosX(transitionRight, kCurtainOpenX, kCurtainSeconds).OnComplete([curtain] {
    if (curtain) curtain->SetActive(false);
  });
}

void UIMainPanel::ChangeBehindCurtains(fv::GameObject* owner, std::function<void()> behind,
                                       std::function<void()> opened) {
  // The main panel is looked up at both ends of the timeline instead of being kept, as it may go
  // away in between. Counted from the call, the curtains are shut at 0.5 s, `behind` runs at 1.0
  // s, and at 1.5 s they begin to part and `opened` runs.
  auto main = [] { return UIMrg::Find(&UIMrg::mainPanel); };
  if (UIMainPanel* m = main()) m->ShowTransition();
  fv::Sequence::Create()
      .SetTarget(owner)
      .AppendInterval(kBehindCurtainsSeconds)
      .AppendCallback(std::move(behind))
      .AppendInterval(kCurtainsPartingSeconds)
      .AppendCallback([main, opened = std::move(opened)] {
        if (UIMainPanel* m = main()) m->HideTransition();
        if (opened) opened();
      });
}

void UIMainPanel::ShowWarning() {
  if (!warning) return;
  // Starting from zero alpha makes the fade begin clear, whatever an earlier warning left behind.
  warning->SetColor({0, 0, 0, 0});
  warning->gameObject()->SetActive(true);
  fv::UITween::DOFade(warning, 1.0f, kWarningSeconds);
}

void UIMainPanel::HideWarning() {
  if (!warning) return;
  fv::Ref<fv::Image> w(warning);
  // The object is switched off when the fade ends, since doing it at once would cut the fade
  // short.
  fv::UITween::DOFade(warning, 0.0f, kWarningSeconds).OnComplete([w] {
    if (w) w->gameObject()->SetActive(false);
  });
}

void UIMainPanel::ShowAllUI() {
  if (navBar) fv::UITween::DOAnchorPosY(navBar, 0, kControlsSeconds);
  if (resourcesUI) fv::UITween::DOAnchorPosX(resourcesUI, -300, kControlsSeconds);
  if (btnList) btnList->SetActive(true);
  if (luckyChest && luckyChest->parent()) luckyChest->parent()->gameObject()->SetActive(true);
  for (size_t i = 0; i < flyTargets.size(); ++i) {
    fv::RectTransform* t = flyTargets[i];
    if (!t) continue;
    // The follower is stopped before the icon is placed, or it would pull the icon back over the
    // shore spot. Anchors come before the position, which is measured from them.
    if (auto* follow = t->gameObject()->GetComponent<WorldFollower>()) follow->SetEnabled(false);
    t->SetAnchors(kFlyTargetAnchor, kFlyTargetAnchor);
    t->SetAnchoredPosition(kFlyTargetHome[i]);
  }
}

// Without a shore the loop does not run, and the creel and the bag stay where they are.
void UIMainPanel::HideAllUI(fv::Transform* shore) {
  // The creel and the bag stand side by side over the spot, in the world's units so they keep
  // together on every screen.
  for (size_t i = 0; shore && i < flyTargets.size(); ++i) {
    fv::RectTransform* t = flyTargets[i];
    if (!t) continue;
    auto* follow = t->gameObject()->GetComponent<WorldFollower>();
    // A follower left from an earlier visit is used again, so repeated visits do not pile up
    // components.
    if (!follow) follow = t->gameObject()->AddComponent<WorldFollower>();
    t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    follow->target = shore;
    follow->worldOffset = kFlyTargetOnShore[i];
    follow->SetEnabled(true);
    // Called by hand so that the icon is placed at once, without waiting for the frame's own
    // LateUpdate.
    follow->LateUpdate();
  }
  if (navBar) fv::UITween::DOAnchorPosY(navBar, -500, kControlsSeconds);
  if (resourcesUI) fv::UITween::DOAnchorPosX(resourcesUI, 300, kControlsSeconds);
  if (btnList) btnList->SetActive(false);
  tween.Kill();
  if (luckyChest && luckyChest->parent()) luckyChest->parent()->gameObject()->SetActive(false);
}

// The group is found in Start, so a call before that does nothing.
void UIMainPanel::ResetHorizontalLayoutGroup() {
  if (horizontalLayoutGroup) horizontalLayoutGroup->SetLayoutHorizontal();
}

void UIMainPanel::OpenSetting() {
  if (UIMrg* mrg = UIMrg::Instance(); mrg && mrg->SettingPanel()) mrg->SettingPanel()->Active();
}
void UIMainPanel::OpenWarehouse() {
  Modules::Open(kOpenWarehouse);
}
void UIMainPanel::OpenSignIn() {
  Modules::Open(kOpenCheckIn);
}
void UIMainPanel::OpenTask() {
  Modules::Open(kOpenTasks);
}

void NavigationBtn::Start() {
  if (!rectTransform) rectTransform = dynamic_cast<fv::RectTransform*>(transform());
}

// Reordering the buttons under their parent therefore changes which area each one sends the camera
// to.
int NavigationBtn::AreaIndex() const {
  return transform()->GetSiblingIndex();
}

void NavigationBtn::NavigationBtnOnclick() {
  if (BackManager* audio = BackManager::Instance()) audio->Play2DSound("Click", 1.0f);
  if (mainPanel) mainPanel->SwitchNavigationBtn(this);
  // The tutorial's hook, while a tutorial runs in this scene.
  if (!TutorialRecord::Completed().Has() && UIMrg::Find(&UIMrg::guidePanel)) {
    fv::Ref<NavigationBtn> self(this);
    // The guide is looked up again when the delay ends, because the scene may have changed during
    // that second.
    Invoke("GuideToPlant", kGuideHookDelay, [self] {
      if (!self) return;
      if (UIGuidePanel* guide = UIMrg::Find(&UIMrg::guidePanel)) guide->GuideToPlant();
    });
  }
}

void NavigationBtn::Selected() {
  Animate(true);
}
void NavigationBtn::UnSelected() {
  Animate(false);
}

// Stops the button's three running tweens before making new ones, so a quick second tap does not
// leave old and new pulling at the same width, icon or title.
void NavigationBtn::Animate(bool selected) {
  btnTweener.Kill();
  imgTweener.Kill();
  textTweener.Kill();
  const size_t look = selected ? 1 : 0;
  if (btnBG && mainPanel && mainPanel->navBgList.size() > look)
    btnBG->SetSprite(mainPanel->navBgList[look]);
  if (icon && iconList.size() > look) icon->SetSprite(iconList[look]);
  // Repeats the lookup of Start for a button that is animated before its Start has run.
  if (!rectTransform) rectTransform = dynamic_cast<fv::RectTransform*>(transform());
  fv::Ref<fv::RectTransform> rect(rectTransform);
  fv::Ref<NavigationBtn> self(this);
  // The width starts from its present value, so an interrupted change goes on from where it stood:
  // a button caught at 230 on its way to 250 shrinks from 230 to 208.
  btnTweener = fv::Tween::To([rect] { return rect ? rect->size().x : 0.0f; },
                             [rect](float w) {
                               if (rect) rect->SetSizeDelta({w, kHeight});
                             },
                             selected ? kSelectedWidth : kUnselectedWidth, kSeconds)
                   .SetTarget(gameObject());
  // Only the selected button moves the camera, so a switch that animates two buttons gives one
  // camera move.
  if (selected)
    btnTweener.OnComplete([self] {
      if (!self) return;
      if (GameCamera* cam = GameCamera::Instance()) cam->ChangePositionByIndex(self->AreaIndex());
    });
  if (icon)
    imgTweener = fv::Tween::LocalMoveY(icon->transform(),
                                       selected ? kSelectedIconY : kUnselectedIconY, kSeconds);
  if (title) textTweener = fv::Tween::Scale(title, selected ? 1.0f : 0.0f, kSeconds);
}

}  // namespace flint
