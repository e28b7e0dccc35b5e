#include "ui/UISaveBanner.h"

#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TopInset.h"
#include "ui/TutorialRecord.h"
#include "ui/WidthFit.h"

namespace flint {

const char* UISaveBanner::TranslationName(fv::StoreFault fault) {
  switch (fault) {
    case fv::StoreFault::DiskFull:
      return "SaveFailDiskFull";
    case fv::StoreFault::Locked:
      return "SaveFailLocked";
    case fv::StoreFault::ReadOnly:
      return "SaveFailReadOnly";
    case fv::StoreFault::None:
    case fv::StoreFault::Failed:
      break;
  }
  return "SaveFailOther";
}

void UISaveBanner::Start() {
  // A village that never finished its tutorial starts afresh at once, so bringing its backup
  // back in place of a missing store is no news to the player: a new game follows either way.
  if (fv::Store::RestoredForMissingStore() && !TutorialRecord::Completed().Has())
    fv::Store::SetRestoredBackup("");
  const std::string when = fv::Store::RestoredBackup();
  if (when.empty() || !banner || !message) {
    Show(fv::Store::Fault().fault);
    return;
  }
  notice_ = true;
  if (headline) headline->SetTranslationName("SaveRestoredTitle");
  if (fv::Store::RestoredForMissingStore()) {
    message->SetTranslationName("SaveRestoredMissing");
    message->SetArguments({when}, "The save was missing: restored the backup of {0}");
  } else {
    message->SetTranslationName("SaveRestored");
    message->SetArguments({when}, "The save was damaged: restored the backup of {0}");
  }
  banner->SetActive(true);
  Invoke("EndNotice", kNoticeSeconds, [this] { EndNotice(); });
}

void UISaveBanner::EndNotice() {
  // Told once it has been seen whole (the loading screen may hand over to the village first).
  fv::Store::SetRestoredBackup("");
  notice_ = false;
  Show(fv::Store::Fault().fault);
}

void UISaveBanner::Update() {
  const fv::StoreFault fault = fv::Store::Fault().fault;
  // A fault says more than the notice: it asks the player to do something now.
  if (notice_ && fault != fv::StoreFault::None) {
    CancelInvoke("EndNotice");
    EndNotice();
    return;
  }
  if (!notice_ && fault != shown_) Show(fault);
}

void UISaveBanner::Show(fv::StoreFault fault) {
  shown_ = fault;
  if (!banner) return;
  if (fault != fv::StoreFault::None && message) message->SetTranslationName(TranslationName(fault));
  if (fault != fv::StoreFault::None && headline) headline->SetTranslationName("SaveBannerTitle");
  banner->SetActive(fault != fv::StoreFault::None);
}

void UISaveBanner::LateUpdate() {
  // Placed and sized while hidden too, so it shows whole from its first frame.
  if (!banner) return;
  auto* strip = dynamic_cast<fv::RectTransform*>(banner->transform());
  const fv::Text* text = message ? message->gameObject()->GetComponent<fv::Text>() : nullptr;
  if (!strip || !text) return;
  bool panelUp = false;
  if (panels)
    for (const fv::Transform* p : panels->children()) panelUp |= p->gameObject()->activeSelf();
  const float height = kHeadlineHeight + textHeight_ + 2 * kPadding;
  // The headline on top, the reason under it, both clear of the badge at the leading end.
  if (fv::RectTransform* r = text->rectTransform()) {
    r->SetSizeDelta({-(kTextLeft + kTextRight), -(2 * kPadding + kHeadlineHeight)});
    r->SetAnchoredPosition({(kTextLeft - kTextRight) / 2, -kHeadlineHeight / 2});
  }
  if (headline)
    if (auto* h = dynamic_cast<fv::RectTransform*>(headline->transform())) {
      h->SetAnchors({0, 1}, {1, 1});
      h->SetPivot({0.5f, 1});
      h->SetSizeDelta({-(kTextLeft + kTextRight), kHeadlineHeight});
      h->SetAnchoredPosition({(kTextLeft - kTextRight) / 2, -kPadding});
    }
  if (panelUp) {
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({-2 * kRightClear, height});
    strip->SetAnchoredPosition({0, kFootY});
  } else {
    // The band under the counters moves down with them on a tall phone.
    const bool tall = fv::Canvas::CanvasSize().x < WidthFit::kDesignWidth - 1.0f;
    strip->SetAnchors({0, 1}, {1, 1});
    strip->SetPivot({0.5f, 1});
    strip->SetSizeDelta({-(kLeftClear + kRightClear), height});
    strip->SetAnchoredPosition(
        {(kLeftClear - kRightClear) / 2, kTopBandY - (tall ? TopInset::kTallScreenMargin : 0)});
  }
  // The reason wraps at its size and the banner grows to hold every line, measured at the
  // width of the place it now has.
  const float width = text->rectTransform()->rect().width;
  if (text->text() != measured_ || width != measuredWidth_) {
    measured_ = text->text();
    measuredWidth_ = width;
    // A little slack: lines measured at another pixel size round up a few pixels.
    textHeight_ = text->preferredHeight() * 1.12f;
    strip->SetSizeDelta({strip->sizeDelta().x, kHeadlineHeight + textHeight_ + 2 * kPadding});
  }
}

}  // namespace flint
