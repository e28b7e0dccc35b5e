#pragma once
// The timed blessing every yield module asks about, its icon and countdown on the main screen.

#include <array>
#include <optional>
#include <string>

#include "altar/BlessType.h"
#include "foundation/Common.h"
#include "foundation/CountdownLabel.h"
#include "foundation/Singleton.h"
#include "platform/time/DateTime.h"

namespace fv {
class Image;
class Text;
}  // namespace fv

namespace flint {

class Altar;
class Timer;

// Holds the blessing that runs now, counts it down on its "BuffTime" timer and stores kind and
// end time so a restart resumes it.
class Bless : public Singleton<Bless> {
 public:
  const char* TypeName() const override { return "Bless"; }
  void Start() override;

  // Grants `type` for `targetTime` seconds, replacing any blessing that runs.
  void BuffStart(BlessType type, float targetTime);
  // Whether `type` is the blessing that runs now. A module's BuffCount() asks this, so with no
  // blessing running (never granted, or run out) every module gets its plain value.
  bool IsBlessed(BlessType type) const { return nowBlessType == type; }
  // Timer callback: `p` seconds have passed since the countdown started.
  void OnProcess(float p);
  // Timer callback: the countdown has passed its end.
  void OnComplete();

  // The kind that runs now; empty while none runs. Comparing it with a kind (`nowBlessType ==
  // BlessType::Fox`) is false while empty, which is what every BuffCount() wants.
  std::optional<BlessType> nowBlessType;
  // Its markers go back to ready when a blessing ends.
  Altar* altar = nullptr;
  fv::Image* icon = nullptr;
  fv::Text* timeText = nullptr;
  float buffTime = 0;
  Timer* timer = nullptr;
  std::array<std::string, kBlessTypeCount> blessSprite{};

  // Below one second left the icon is already hidden, so the player never sees "0m 00s".
  static constexpr float kHideBelowSeconds = 1.0f;
  // What the altar's ritual grants, the longest blessing there is. A stored end further ahead
  // than this can only come from a clock moved back, and is cut to it.
  static constexpr float kRitualSeconds = 303.0f;
  // An end that does not read grants nothing.
  static constexpr float kUnreadableSeconds = 0.0f;

  // The stored kind, or Fox (with a warning) when the stored number is no kind at all.
  static BlessType StoredType();
  // The stored blessing's wait as a start at `now` reads it, mending nothing; none when nothing
  // is stored.
  static std::optional<Common::Wait> StoredWait(const fv::DateTime& now);

  // The icon of each kind, in kind order: the blessing's badge on the main screen and its line
  // in the forecast.
  static constexpr std::array<const char*, kBlessTypeCount> kIcons = {
      "ui/bless_fox.svg", "ui/bless_ape.svg", "ui/bless_eagle.svg", "ui/bless_bear.svg"};

 private:
  void EnsureTimer();
  void SetIconShown(bool shown);
  void ShowTime(float seconds);

  CountdownLabel shownTime_;
};

}  // namespace flint
