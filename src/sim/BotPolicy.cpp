#include "sim/BotPolicy.h"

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

double BotPolicies::VisitStaySeconds(BotPolicy policy) {
  return policy == BotPolicy::Idle ? kIdleStaySeconds : kCasualStaySeconds;
}

}  // namespace flint
