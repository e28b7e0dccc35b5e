#include "ui/UISaveBanner.h"

#include "platform/store/Store.h"
#include "platform/ui/LocalizedText.h"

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
  const std::string when = fv::Store::RestoredBackup();
  if (when.empty() || !banner || !message) {
    Show(fv::Store::Fault().fault);
    return;
  }
  notice_ = true;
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
  banner->SetActive(fault != fv::StoreFault::None);
}

}  // namespace flint
