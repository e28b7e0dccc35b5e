#pragma once
// The earnings of time away: meat, wood and stone for the minutes the game did not run, collected
// once or three times over after an advertisement; closing it starts the 60-second cycle. The
// pay waits in the store until it is collected, so a game closed with the panel or its
// advertisement open shows it again.

#include <optional>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"
#include "ui/UIPanel.h"

namespace fv {
class GameObject;
class Image;
class Text;
}  // namespace fv

namespace flint {

class UIOfflinePanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIOfflinePanel"; }

  // At scene start once the tutorial is complete: opens with the earnings (those still waiting
  // from an opening that was never collected, and this absence's), or starts the 60-second
  // cycle when there is nothing to pay.
  void Init();
  void ViewAd();
  // Pays `value` times each amount and closes; only the first call of an opening pays.
  void GetReward(int value);
  void Active();
  void UnActive();

  // Whole minutes since the stored "Offline", both moments taken in UTC so a daylight-saving
  // change neither adds nor removes an hour; a text that does not read counts as now.
  static int OfflineMinutes();
  // The minutes of time away an opening showed and nobody has collected yet ("OfflinePending").
  static int PendingMinutes();
  // The stored "Offline" moment (local), when it reads.
  static std::optional<fv::DateTime> OfflineSince();
  // The amounts for `minutes` away.
  static int MeatFor(int minutes);
  static int WoodStoneFor(int minutes);

  // An absence this short or shorter pays nothing.
  static constexpr int kFreeMinutes = 3;
  static constexpr int kPerMinute = 10;
  static constexpr int kMeatCap = 1000;
  static constexpr int kWoodStoneCap = 500;
  static constexpr int kVitalityPerMinute = 30;
  // Time away counts up to a year: every amount is capped long before, and a clock that is
  // centuries off must not overflow the sums.
  static constexpr int kMaxMinutes = 365 * 24 * 60;
  static constexpr float kOpenVolume = 0.5f;
  // The plain collect control grows in late, so the advertisement is seen first.
  static constexpr float kThanksDelaySeconds = 1.5f;
  static constexpr float kThanksGrowSeconds = 1.0f;
  static constexpr int kFlyingPieces = 3;
  // What the advertisement multiplies the earnings by.
  static constexpr int kAdTimes = 3;

  fv::Transform* thanksBtn = nullptr;
  fv::Text* rewardMeatText = nullptr;
  fv::Text* rewardWoodText = nullptr;
  fv::Text* rewardStoneText = nullptr;
  int rewardMeat = 0;
  int rewardWood = 0;
  int rewardStone = 0;

  // The return summary: how long the player was away and what became ready meanwhile, one
  // row per kind of thing; rows beyond what there is to say stay hidden.
  struct SummaryRow {
    fv::GameObject* row = nullptr;
    fv::Image* icon = nullptr;
    fv::Text* text = nullptr;
  };
  fv::Text* awayText = nullptr;
  std::vector<SummaryRow> summaryRows;

 private:
  void ShowSummary(int minutes, const std::optional<fv::DateTime>& since);

  // Set when an opening's reward has been paid, cleared when the panel opens with a new one.
  bool paid_ = true;
};

}  // namespace flint
