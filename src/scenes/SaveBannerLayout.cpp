#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/UiKit.h"
#include "ui/UISaveBanner.h"

namespace flint {
namespace {

// The banner places itself (UISaveBanner keeps it off the controls); the reason wraps at one
// size and the banner grows to hold it.
constexpr fv::Vector2 kBannerSize{1000, 120};
constexpr int kFontSize = 40;
constexpr float kTextInset = 24;
constexpr fv::Color kBannerTint{0.55f, 0.12f, 0.08f, 0.92f};

}  // namespace

void BuildSaveBanner(fv::RectTransform* canvas) {
  // Built last, so it draws over every panel and flying icon; it lets taps through, so a
  // player can go on playing under it.
  fv::RectTransform* root = kit::Stretch(canvas, "SaveBanner");
  auto* watcher = root->gameObject()->AddComponent<UISaveBanner>();
  watcher->panels = canvas->Find("Panels");
  fv::Image* strip = kit::Image(root, "Banner", "", kit::kTop, {0, 0}, kBannerSize, kBannerTint);
  strip->SetRaycastTarget(false);
  fv::Text* text = kit::Localized(
      strip->transform(), "Text", UISaveBanner::TranslationName(fv::StoreFault::Failed), kFontSize,
      kit::colors::kCream, fv::TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {0, 0});
  text->rectTransform()->SetAnchors({0, 0}, {1, 1});
  text->rectTransform()->SetSizeDelta({-2 * kTextInset, -2 * UISaveBanner::kPadding});
  text->SetMinFontSize(kFontSize);
  text->SetRaycastTarget(false);
  watcher->banner = strip->gameObject();
  watcher->message = text->gameObject()->GetComponent<fv::LocalizedText>();
  strip->gameObject()->SetActive(false);
}

}  // namespace flint
