#pragma once
// The strip over everything that says progress is not being saved, and why.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"

namespace fv {
class LocalizedText;
}

namespace flint {

// At start, when the store was damaged and a backup was put in its place, it first says so,
// with the backup's time, for kNoticeSeconds. Then it watches the store's fault. While writes are
// refused the banner shows the reason (each asks something different of the player: free some
// space, close the other program, fix the folder); it hides itself the moment a retry gets
// everything onto the disk. The game plays on meanwhile: the store keeps every change and retries.
class UISaveBanner : public fv::Component {
 public:
  const char* TypeName() const override { return "UISaveBanner"; }
  void Start() override;
  void Update() override;

  static constexpr float kNoticeSeconds = 8.0f;

  // The translation name that explains `fault`.
  static const char* TranslationName(fv::StoreFault fault);

  fv::GameObject* banner = nullptr;  // authored, hidden while everything is saved
  fv::LocalizedText* message = nullptr;

 private:
  void Show(fv::StoreFault fault);
  void EndNotice();
  fv::StoreFault shown_ = fv::StoreFault::None;
  bool notice_ = false;
};

}  // namespace flint
