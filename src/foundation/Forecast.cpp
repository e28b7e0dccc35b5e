/*
 * Gathers forecast lines from the registered modules, puts them in order and turns them into text.
 * Upcoming and BecameReady pass one list through the modules and then sort it, while When and
 * PrintReport word the result. The remaining functions are small time rules in which an empty
 * moment means there is nothing to wait for.
 */
#include "foundation/Forecast.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "foundation/Common.h"
#include "foundation/Modules.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"

namespace flint {
namespace {

using fv::TranslationService;

}  // namespace

std::vector<ForecastLine> Forecast::Upcoming(const fv::DateTime& now) {
  std::vector<ForecastLine> out;
  for (const GameModule* m : Modules::All()) m->Upcoming(now, out);
  // Stable, so lines due at once keep the order they were answered in: the modules' order of
  // registration, and within a module its own (the plots in the village's order).
  std::stable_sort(out.begin(), out.end(), [](const ForecastLine& a, const ForecastLine& b) {
    // False sorts before true, so the flags are negated to bring their true lines to the front. A
    // line that runs while closed and is due in 500 seconds comes before a play-time line due in
    // 10, and of two closed lines at 0 seconds the gathered one leads.
    return std::tuple(!a.whileClosed, a.seconds, !a.gathered) <
           std::tuple(!b.whileClosed, b.seconds, !b.gathered);
  });
  return out;
}

std::vector<ForecastLine> Forecast::BecameReady(const fv::DateTime& since,
                                                const fv::DateTime& now) {
  std::vector<ForecastLine> out;
  for (const GameModule* m : Modules::All()) m->BecameReady(since, now, out);
  std::stable_sort(out.begin(), out.end(), [](const ForecastLine& a, const ForecastLine& b) {
    // Seconds play no part here, since these lines are already due; ties keep the modules' order.
    return std::tuple(!a.whileClosed, !a.gathered) < std::tuple(!b.whileClosed, !b.gathered);
  });
  return out;
}

double Forecast::SecondsTo(const std::optional<fv::DateTime>& when, const fv::DateTime& now) {
  // Unknown and already passed both give 0, so a caller that must tell them apart has to test
  // `when` itself.
  return when ? std::max((*when - now).TotalSeconds(), 0.0) : 0.0;
}

bool Forecast::Within(const std::optional<fv::DateTime>& when, const fv::DateTime& since,
                      const fv::DateTime& now) {
  // Open at `since` and closed at `now`, so back-to-back spans count a moment on their shared edge
  // once. When `now` is earlier than `since`, nothing can match.
  return when && *when > since && *when <= now;
}

std::optional<fv::DateTime> Forecast::Due(const Common::Wait& wait) {
  if (wait.mended && wait.secondsLeft <= 0) return std::nullopt;
  return wait.end;
}

Forecast::Counted Forecast::CountWithin(const std::vector<std::optional<fv::DateTime>>& ready,
                                        const fv::DateTime& since, const fv::DateTime& now) {
  Counted c;
  for (size_t i = 0; i < ready.size(); ++i) {
    if (!Within(ready[i], since, now)) continue;
    // The count is compared before it is raised, so only the first match sets the index: with
    // matches at 1 and 3 the result is count 2, first 1. While count is 0, `first` means nothing.
    if (c.count++ == 0) c.first = i;
  }
  return c;
}

std::string Forecast::When(const ForecastLine& line, const fv::DateTime& now) {
  if (line.seconds <= 0) return TranslationService::Get("ForecastReady");
  if (!line.whileClosed)
    return TranslationService::Format("ForecastInPlay", "in {0} of play",
                                      Common::DurationText(line.seconds));
  // At 22:00 a line due in 39600 seconds, eleven hours, lands on 9:00 the next day and so gets its
  // date.
  const fv::DateTime at = now.AddSeconds(line.seconds);
  // A time on another day carries its date, so "9:00" tomorrow does not read as this morning.
  if (at.Date() == now.Date()) return fv::Culture::FormatShortTime(at);
  return fv::Culture::FormatShortDate(at) + " " + fv::Culture::FormatShortTime(at);
}

int Forecast::PrintReport(std::ostream& out) {
  const fv::DateTime now = fv::Clock::Now();
  const std::vector<ForecastLine> lines = Upcoming(now);
  // One sorted list is walked twice, once per group, so each group keeps the order Upcoming gave
  // it.
  for (bool closed : {true, false}) {
    out << TranslationService::Get(closed ? "ForecastWhileClosed" : "ForecastWhilePlaying") << "\n";
    bool any = false;
    for (const ForecastLine& line : lines) {
      if (line.whileClosed != closed) continue;
      out << fmt::format("  {}\t{}\n", line.caption, When(line, now));
      any = true;
    }
    if (!any) out << "  " << TranslationService::Get("ForecastNothing") << "\n";
  }
  return 0;
}

}  // namespace flint
