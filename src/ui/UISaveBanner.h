#pragma once
// The strip over everything that says progress is not being saved, and why.

#include <string>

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
  void LateUpdate() override;

  static constexpr float kNoticeSeconds = 8.0f;

  // The translation name that explains `fault`.
  static const char* TranslationName(fv::StoreFault fault);

  fv::GameObject* banner = nullptr;  // authored, hidden while everything is saved
  fv::LocalizedText* message = nullptr;
  // The short line over the reason: progress not saved, or a save brought back.
  fv::LocalizedText* headline = nullptr;
  // The layer of panels, where the scene has one. The banner keeps off every control: with no
  // panel up it lies in the band under the counters, right of the button column; while a panel
  // is up it lies at the screen's foot, on the dim that takes the taps there anyway, below the
  // window's title and close button (or, fishing, where the bar has gone).
  fv::Transform* panels = nullptr;

  // Room kept free around the banner, canvas units: the button column's width on the left, a
  // margin on the right, and the band's place under the counters.
  static constexpr float kLeftClear = 190, kRightClear = 20, kTopBandY = -360, kFootY = 24;
  // Padding between the wrapped lines and the banner's edge.
  static constexpr float kPadding = 14;
  // The headline's line over the reason, and the room the badge keeps at the leading end.
  static constexpr float kHeadlineHeight = 52;
  static constexpr float kBadgeInset = 70;
  static constexpr float kTextLeft = 136, kTextRight = 24;

 private:
  void Show(fv::StoreFault fault);
  void EndNotice();
  fv::StoreFault shown_ = fv::StoreFault::None;
  bool notice_ = false;
  std::string measured_;
  float measuredWidth_ = -1;
  float textHeight_ = 0;
};

}  // namespace flint
