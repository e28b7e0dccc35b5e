#pragma once
// When each thing in the village comes due, as its module tells it. The forecast asks every
// module of the registration list and only collects the answers, so the welcome-back summary,
// the "next up" panel and `flintvale forecast` never disagree with the modules' own rules and
// none of them has to replay the time away.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Common.h"
#include "platform/time/DateTime.h"

namespace flint {

// One thing that comes due, or one line of the summary.
struct ForecastLine {
  std::string topic;    // what it is about, in its module's own word ("Plot", "WoodStorage")
  std::string name;     // the crop or animal; empty for the others
  std::string icon;     // asset path of its picture
  std::string caption;  // in the current language: "Wheat", or the summary's sentence
  // It comes due on the wall clock even while the game is closed; otherwise only while it runs.
  bool whileClosed = true;
  // Seconds from now; 0 when it is due already.
  double seconds = 0;
  // How many things the line stands for (the summary's plots, animals and tasks).
  int count = 1;
  // The player gathers something when it is due (a crop, meat, a full storage, seeds); among
  // lines due at once these lead, before what merely ends or opens again.
  bool gathered = false;
};

class Forecast {
 public:
  // What comes due, soonest first: first what goes on while the game is closed, then what goes
  // on only while it runs; things due already lead their group. Each module answers from its
  // running state while the game runs, else from its stored records.
  static std::vector<ForecastLine> Upcoming(const fv::DateTime& now);
  // What became due between `since` and `now`: one line per kind of thing, with how many, and
  // what waits to be claimed. Nothing timed when the clock went back.
  static std::vector<ForecastLine> BecameReady(const fv::DateTime& since, const fv::DateTime& now);

  // When, in the player's culture: the clock time for what goes on while closed, the time of
  // play left for the rest, "Ready" for what is due.
  static std::string When(const ForecastLine& line, const fv::DateTime& now);

  // `flintvale forecast`: the two groups as text, on an open store and loaded content.
  static int PrintReport(std::ostream& out);

  // What the modules share in answering: the seconds from `now` to `when` (0 when it has passed
  // or is unknown), and whether `when` falls after `since` and no later than `now`.
  static double SecondsTo(const std::optional<fv::DateTime>& when, const fv::DateTime& now);
  static bool Within(const std::optional<fv::DateTime>& when, const fv::DateTime& since,
                     const fv::DateTime& now);
  // When a wait its module read from the store comes due: its end; none when its text neither
  // read nor was given any time, so nothing was waited for.
  static std::optional<fv::DateTime> Due(const Common::Wait& wait);
  // Of things each ready at its moment, how many became ready after `since` and by `now`, and
  // the first of them: what a summary line of one kind says.
  struct Counted {
    int count = 0;
    size_t first = 0;
  };
  static Counted CountWithin(const std::vector<std::optional<fv::DateTime>>& ready,
                             const fv::DateTime& since, const fv::DateTime& now);
};

}  // namespace flint
