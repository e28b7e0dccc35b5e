/*
 * Builds an advertisement card in the persistent scene and runs it to its end. Open creates the
 * whole tree from code and stores the two callbacks; Update then counts remaining_ down, and
 * EndCountdown pays a rewarded card and swaps the skip button for the close button. Both buttons
 * and the simulated viewers leave through Close, which reports once and destroys the card. The
 * reward depends on the countdown reaching zero, not on how the card is closed.
 */
#include "platform/ads/AdCard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fv {
namespace {

constexpr Color kInk{0.23f, 0.15f, 0.08f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};

// Anchors and pivot sit at the centre, so pos is the offset from the parent's centre: {0, 590}
// lies 590 units above it.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
  GameObject* go = SceneManager::PersistentScene().CreateObject<RectTransform>(name, parent);
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return rect;
}

Image* Picture(Transform* parent, const std::string& name, const std::string& sprite, Vector2 pos,
               Vector2 size) {
  auto* image = Rect(parent, name, pos, size)->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  return image;
}

Text* Label(Transform* parent, const std::string& name, const std::string& translationName,
            int fontSize, Color color, Vector2 pos, Vector2 size) {
  auto* text = Rect(parent, name, pos, size)->gameObject()->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetAlignment(TextAnchor::MiddleCenter);
  // A caption lies over its whole button, so as a raycast target it could take the tap meant for
  // the button.
  text->SetRaycastTarget(false);
  // An empty name means the text is set by code instead, as ShowCountdown does.
  if (!translationName.empty())
    text->gameObject()->AddComponent<LocalizedText>()->SetTranslationName(translationName);
  return text;
}

Button* CardButton(Transform* parent, const std::string& name, const std::string& caption,
                   const std::string& sprite, Vector2 pos, Vector2 size, int fontSize,
                   std::function<void()> onClick) {
  Image* image = Picture(parent, name, sprite, pos, size);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(image);
  button->onClick.AddListener(std::move(onClick));
  Label(image->transform(), "Caption", caption, fontSize, kCream, {0, 0}, size);
  return button;
}

}  // namespace

AdCard* AdCard::Open(bool rewarded, AdViewer viewer, std::function<void()> onEarned,
                     std::function<void()> onClosed) {
  Scene& scene = SceneManager::PersistentScene();
  scene.BeginBatch();
  GameObject* root = scene.CreateObject<RectTransform>("AdCard");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  Transform* t = root->transform();

  // The shade catches every tap, so nothing of the game underneath answers while the card shows.
  GameObject* shadeObject = scene.CreateObject<RectTransform>("Shade", t);
  auto* shadeRect = static_cast<RectTransform*>(shadeObject->transform());
  // Anchors on opposite corners with no extra size stretch the shade over the whole root, whatever
  // the screen's shape.
  shadeRect->SetAnchors({0, 0}, {1, 1});
  shadeRect->SetSizeDelta({0, 0});
  shadeObject->AddComponent<Image>()->SetColor({0.08f, 0.06f, 0.04f, 0.82f});

  Transform* window =
      Picture(t, "Window", "ads/card_frame.svg", {0, 40}, {kWindowWidth, 1400})->transform();
  Label(window, "Title", rewarded ? "AdCardTitle" : "AdCardBreak", 64, kInk, {0, 590}, {760, 100});
  Picture(window, "Picture", "ads/card_picture.svg", {0, 160}, {760, 620});
  Label(window, "Body", "AdCardBody", 46, kInk, {0, -260}, {760, 150});

  auto* card = root->AddComponent<AdCard>();
  card->rewarded_ = rewarded;
  card->viewer_ = viewer;
  card->remaining_ = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  card->onEarned_ = std::move(onEarned);
  card->onClosed_ = std::move(onClosed);
  card->countdown_ = Label(window, "Countdown", "", 48, kInk, {0, -410}, {760, 90});
  Ref<AdCard> self(card);
  card->skip_ = CardButton(window, "Skip", "AdCardSkip", "ads/card_button_grey.svg", {0, -560},
                           {300, 100}, 44,
                           [self] {
                             if (self) self->Close();
                           })
                    ->gameObject();
  // Shares its place with the skip button and stays hidden until EndCountdown swaps the two.
  card->close_ =
      CardButton(window, "Close", "AdCardClose", "ads/card_button.svg", {0, -560}, {420, 130}, 56,
                 [self] {
                   if (self) self->Close();
                 })
          ->gameObject();
  card->close_->SetActive(false);
  card->window_ = window;
  card->FitWidth();
  card->ShowCountdown();
  scene.EndBatch();
  return card;
}

void AdCard::ShowCountdown() {
  if (!countdown_) return;
  if (remaining_ <= 0) {
    countdown_->SetText(TranslationService::Get(rewarded_ ? "AdCardEarned" : "AdCardOver"));
    return;
  }
  // Rounding up keeps 1 on the card until time is out: 4.2 left reads 5, 0.3 reads 1. Frames
  // within the same second leave the text alone.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  std::string text = TranslationService::Get(rewarded_ ? "AdCardRewardIn" : "AdCardCloseIn");
  // A translation without the marker is shown as it stands, without a number.
  if (const size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(seconds));
  countdown_->SetText(text);
}

void AdCard::EndCountdown() {
  remaining_ = 0;
  if (rewarded_ && !earned_) {
    // Raised before the callback, so the reward is paid at most once, even if the callback leads
    // back here.
    earned_ = true;
    if (onEarned_) onEarned_();
  }
  if (skip_) skip_->SetActive(false);
  if (close_) close_->SetActive(true);
  ShowCountdown();
}

void AdCard::FitWidth() {
  // A tall, narrow screen has less than the card's width: the whole card shrinks to fit.
  const float room = Canvas::CanvasSize().x - kSideMargin * 2;
  // Capped at 1, so a wide screen never enlarges the card; room for half of kWindowWidth gives a
  // scale of 0.5.
  const float scale = std::min(1.0f, room / kWindowWidth);
  if (window_ && window_->localScale().x != scale) window_->SetLocalScale({scale, scale, 1});
}

void AdCard::Update() {
  if (closed_) return;
  FitWidth();
  // Unscaled: an advertisement runs on the viewer's time, whatever the game's speed.
  const float dt = Time::unscaledDeltaTime();
  if (remaining_ > 0) {
    remaining_ -= dt;
    if (remaining_ <= 0)
      EndCountdown();
    else
      ShowCountdown();
  }
  if (viewer_ == AdViewer::Person) return;
  viewerClock_ += dt;
  // A CloseEarly viewer leaves after kViewerCloseSeconds whatever the countdown says; any other
  // simulated viewer stays for the full countdown plus that pause. If the countdown were 15 and
  // the pause 2, they would leave at 2 and 17 seconds.
  const bool leaves = viewer_ == AdViewer::CloseEarly
                          ? viewerClock_ >= kViewerCloseSeconds
                          : remaining_ <= 0 && viewerClock_ >= (rewarded_ ? kRewardedSeconds
                                                                          : kInterstitialSeconds) +
                                                                   kViewerCloseSeconds;
  if (leaves) Close();
}

void AdCard::Close() {
  if (closed_) return;
  // Set before the callback, so a second tap or a call from inside it cannot report twice, and
  // Update stops at its first line.
  closed_ = true;
  if (onClosed_) onClosed_();
  Destroy(gameObject());
}

}  // namespace fv
