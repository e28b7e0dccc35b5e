#include "sim/BotPolicy.h"

#include "platform/time/DateTime.h"

namespace flint {
namespace {

// An idle player looks in four times a day or so, a casual one about hourly.
constexpr double kIdleGapMinSeconds = 5 * 3600.0;
constexpr double kIdleGapMaxSeconds = 7 * 3600.0;
constexpr double kCasualGapMinSeconds = 45 * 60.0;
constexpr double kCasualGapMaxSeconds = 75 * 60.0;
// A visit lasts a few minutes, long enough for a storage cycle and a falling chest or two.
constexpr double kIdleStaySeconds = 60.0;
constexpr double kCasualStaySeconds = 4 * 60.0;
// A player who keeps the game open sleeps eight hours a night, from 23:00, with it closed.
constexpr int kBedHour = 23;
constexpr int kWakeHour = 7;

}  // namespace

std::vector<std::string> BotPolicies::Names() {
  return {"casual", "idle", "active"};
}

std::optional<BotPolicy> BotPolicies::Parse(std::string_view name) {
  if (name == "idle") return BotPolicy::Idle;
  if (name == "casual") return BotPolicy::Casual;
  if (name == "active") return BotPolicy::Active;
  return std::nullopt;
}

std::string_view BotPolicies::Name(BotPolicy policy) {
  switch (policy) {
    case BotPolicy::Idle:
      return "idle";
    case BotPolicy::Casual:
      return "casual";
    case BotPolicy::Active:
      return "active";
  }
  return "casual";
}

double BotPolicies::VisitGapSeconds(BotPolicy policy, double draw) {
  switch (policy) {
    case BotPolicy::Idle:
      return kIdleGapMinSeconds + draw * (kIdleGapMaxSeconds - kIdleGapMinSeconds);
    case BotPolicy::Casual:
      return kCasualGapMinSeconds + draw * (kCasualGapMaxSeconds - kCasualGapMinSeconds);
    case BotPolicy::Active:
      return 60.0;
  }
  return 60.0;
}

bool BotPolicies::Asleep(BotPolicy policy, const fv::DateTime& local) {
  if (!StaysOpen(policy)) return false;
  const int hour = local.Hour();
  return hour >= kBedHour || hour < kWakeHour;
}

double BotPolicies::SecondsToWake(const fv::DateTime& local) {
  const double now = local.Hour() * 3600.0 + local.Minute() * 60.0 + local.Second();
  const double wake = kWakeHour * 3600.0;
  return now < wake ? wake - now : 24 * 3600.0 - now + wake;
}

double BotPolicies::VisitStaySeconds(BotPolicy policy) {
  return policy == BotPolicy::Idle ? kIdleStaySeconds : kCasualStaySeconds;
}

}  // namespace flint
