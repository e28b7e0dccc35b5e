#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "ui/UISaveBanner.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

// The banner places itself (UISaveBanner keeps it off the controls and grows it to its lines).
// A plate of the game's dark wood with a clay rim, a clay badge with the warning mark at its
// leading end, a short headline and the reason under it.
constexpr fv::Vector2 kBannerSize{1000, 160};
constexpr int kFontSize = 36;
constexpr int kHeadlineSize = 40;
constexpr float kRadius = 30;
constexpr float kRim = 5;
constexpr fv::Vector2 kBadgeSize{96, 96};
constexpr fv::Color kRimColor{0.78f, 0.33f, 0.23f, 1};   // clay
constexpr fv::Color kBodyColor{0.23f, 0.16f, 0.12f, 1};  // charcoal wood
constexpr fv::Color kBadgeColor{0.78f, 0.33f, 0.23f, 1};
constexpr fv::Color kHeadlineColor{1.0f, 0.85f, 0.55f, 1};  // ochre

fv::Image* Rounded(fv::Transform* parent, const std::string& name, fv::Color color, float inset,
                   float radius) {
  fv::RectTransform* r = kit::Stretch(parent, name);
  r->SetSizeDelta({-2 * inset, -2 * inset});
  auto* image = r->gameObject()->AddComponent<fv::Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

void BuildSaveBanner(fv::RectTransform* canvas) {
  // Built last, so it draws over every panel and flying icon; it lets taps through, so a
  // player can go on playing under it.
  fv::RectTransform* root = kit::Stretch(canvas, "SaveBanner");
  auto* watcher = root->gameObject()->AddComponent<UISaveBanner>();
  watcher->panels = canvas->Find("Panels");
  fv::Image* strip = kit::Image(root, "Banner", "", kit::kTop, {0, 0}, kBannerSize, kRimColor);
  strip->SetCornerRadius(kRadius);
  strip->SetRaycastTarget(false);
  Rounded(strip->transform(), "Body", kBodyColor, kRim, kRadius - kRim);
  // The reason first: it is the banner's text that says what to do.
  fv::Text* text = kit::Localized(
      strip->transform(), "Text", UISaveBanner::TranslationName(fv::StoreFault::Failed), kFontSize,
      kit::colors::kCream, fv::TextAnchor::UpperLeft, kit::kCenter, {0, 0}, {0, 0});
  text->rectTransform()->SetAnchors({0, 0}, {1, 1});
  text->SetMinFontSize(kFontSize);
  text->SetRaycastTarget(false);
  fv::Text* headline = kit::Localized(strip->transform(), "Headline", "SaveBannerTitle",
                                      kHeadlineSize, kHeadlineColor, fv::TextAnchor::MiddleLeft,
                                      kit::kTopLeft, {0, 0}, {0, UISaveBanner::kHeadlineHeight});
  headline->SetBold(true);
  headline->SetRaycastTarget(false);
  fv::Image* badge = kit::Image(strip->transform(), "Badge", "", kit::kLeft,
                                {UISaveBanner::kBadgeInset, 0}, kBadgeSize, kBadgeColor);
  badge->SetCornerRadius(kBadgeSize.x / 2);
  badge->SetRaycastTarget(false);
  kit::Image(badge->transform(), "Icon", "ui/save_warning.svg", kit::kCenter, {0, 2}, {70, 70})
      ->SetRaycastTarget(false);
  watcher->banner = strip->gameObject();
  watcher->message = text->gameObject()->GetComponent<fv::LocalizedText>();
  watcher->headline = headline->gameObject()->GetComponent<fv::LocalizedText>();
  strip->gameObject()->SetActive(false);
}

}  // namespace flint
