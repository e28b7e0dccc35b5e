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
  Show(fv::Store::Fault().fault);
}

void UISaveBanner::Update() {
  const fv::StoreFault fault = fv::Store::Fault().fault;
  if (fault != shown_) Show(fault);
}

void UISaveBanner::Show(fv::StoreFault fault) {
  shown_ = fault;
  if (!banner) return;
  if (fault != fv::StoreFault::None && message) message->SetTranslationName(TranslationName(fault));
  banner->SetActive(fault != fv::StoreFault::None);
}

}  // namespace flint
