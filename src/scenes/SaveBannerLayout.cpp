#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "ui/TopInset.h"
#include "ui/UISaveBanner.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

// Below the counters, so the player still sees what they have; wide enough for the longest
// reason in one or two lines.
constexpr fv::Vector2 kBannerPos{0, -400};
constexpr fv::Vector2 kBannerSize{1000, 120};
constexpr int kFontSize = 40;
constexpr fv::Color kBannerTint{0.55f, 0.12f, 0.08f, 0.92f};

}  // namespace

void BuildSaveBanner(fv::RectTransform* canvas) {
  // Built last, so it draws over every panel and flying icon; it lets taps through, so a
  // player can go on playing under it.
  fv::RectTransform* root = kit::Stretch(canvas, "SaveBanner");
  auto* watcher = root->gameObject()->AddComponent<UISaveBanner>();
  fv::Image* strip =
      kit::Image(root, "Banner", "", kit::kTop, kBannerPos, kBannerSize, kBannerTint);
  strip->SetRaycastTarget(false);
  strip->gameObject()->AddComponent<TopInset>();
  fv::Text* text = kit::Localized(strip->transform(), "Text",
                                  UISaveBanner::TranslationName(fv::StoreFault::Failed), kFontSize,
                                  kit::colors::kCream, fv::TextAnchor::MiddleCenter, kit::kCenter,
                                  {0, 0}, {kBannerSize.x - 40, kBannerSize.y - 16});
  text->SetRaycastTarget(false);
  watcher->banner = strip->gameObject();
  watcher->message = text->gameObject()->GetComponent<fv::LocalizedText>();
  strip->gameObject()->SetActive(false);
}

}  // namespace flint
