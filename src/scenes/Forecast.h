#pragma once
// When each thing in the village comes due, read from the stored state and the content alone,
// so the welcome-back summary, the "next up" panel and `flintvale forecast` never disagree and
// none of them has to replay the time away. It reads every module's keys, so it sits with the
// scene's assembly above them all.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "altar/BlessType.h"
#include "platform/time/DateTime.h"

namespace flint {

// What one line of a forecast or a summary is about.
enum class ForecastKind {
  Plot,
  Animal,
  Blessing,
  Altar,
  WoodStorage,
  StoneStorage,
  SeekerFind,
  SeekerReturn,
  LuckyChest,
  Tasks,
};

// One thing that comes due.
struct ForecastLine {
  ForecastKind kind = ForecastKind::Plot;
  std::string name;  // the crop or animal; empty for the others
  std::string icon;  // asset path of its picture
  // It comes due on the wall clock even while the game is closed; otherwise only while it runs.
  bool whileClosed = true;
  // Seconds from now; 0 when it is due already.
  double seconds = 0;
  // How many things the line stands for (the summary's plots, animals and tasks).
  int count = 1;
};

// The facts a forecast is computed from: what the store holds, read once, and what only a
// running game knows (the seeker's expedition and the 60-second cycle are not stored).
struct ForecastState {
  // One growing crop or penned animal and when it is ready; none when its stored time does not
  // read, which the plots themselves take as ready.
  struct Timed {
    std::string name;
    std::string icon;
    std::optional<fv::DateTime> readyAt;
  };
  // A yard storage: how much it holds, its cap, and what one work cycle adds (also its period
  // in seconds).
  struct Storage {
    int stored = 0;
    int cap = 0;
    int perCycle = 0;
  };

  fv::DateTime now;  // local wall time
  std::vector<Timed> plots;
  std::vector<Timed> animals;
  std::optional<fv::DateTime> blessEnd;
  BlessType blessType = BlessType::Fox;
  std::optional<fv::DateTime> altarEnd;
  Storage wood, stone;
  // The seeker's expedition; only a running game has one.
  bool seekerAway = false;
  double seekerCycleLeft = 0;
  double seekerCycleLength = 0;
  int seekerVitality = 0;
  int seekerNeed = 1;
  bool seedsWaiting = false;
  // The lucky chest: whole ticks of the 60-second cycle to its next fall, and the seconds to
  // the next tick. A game that is not running starts the cycle afresh.
  int chestTicksLeft = 3;
  double secondsToNextTick = 60;
  int tasksClaimable = 0;
};

class Forecast {
 public:
  // Everything the store and the content say, as a game started at `now` would read it.
  static ForecastState ReadStored(const fv::DateTime& now);
  // What comes due, soonest first: first what goes on while the game is closed, then what
  // goes on only while it runs. Things that are due already lead their group.
  static std::vector<ForecastLine> Upcoming(const ForecastState& state);
  // What became due between `since` and the state's now: one line per kind of thing, with how
  // many, and the tasks waiting to be claimed. Nothing timed when the clock went back.
  static std::vector<ForecastLine> BecameReady(const ForecastState& state,
                                               const fv::DateTime& since);

  // The line's caption in the current language ("Wheat", "Wood storage full").
  static std::string Caption(const ForecastLine& line);
  // When, in the player's culture: the clock time for what goes on while closed, the time of
  // play left for the rest, "Ready" for what is due.
  static std::string When(const ForecastLine& line, const fv::DateTime& now);
  // The summary's sentence for the line ("Plots ready to harvest: 3").
  static std::string SummaryText(const ForecastLine& line);

  // `flintvale forecast`: the two groups as text, on an open store and loaded content.
  static int PrintReport(std::ostream& out);

  // A chest falls every this many ticks of the 60-second cycle.
  static constexpr int kTicksPerChest = 3;
  static constexpr double kTickSeconds = 60;
};

}  // namespace flint
