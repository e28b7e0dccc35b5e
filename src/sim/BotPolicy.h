#pragma once
// How a simulated player plays: how often it opens the game and what it does there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flint {

// The three players the balance simulator knows.
enum class BotPolicy { Idle, Casual, Active };

// Names and visit rhythm of the policies.
class BotPolicies {
 public:
  // The names `simulate --policy` takes; the first is the default.
  static std::vector<std::string> Names();
  static std::optional<BotPolicy> Parse(std::string_view name);
  static std::string_view Name(BotPolicy policy);
  // Whether the player keeps the game open the whole run and acts every minute.
  static bool StaysOpen(BotPolicy policy) { return policy == BotPolicy::Active; }
  // Game seconds between two visits, from a draw in 0 .. 1, so visits do not fall on the
  // same minute of every hour.
  static double VisitGapSeconds(BotPolicy policy, double draw);
  // Game seconds a visit keeps the game open after its first round.
  static double VisitStaySeconds(BotPolicy policy);
};

}  // namespace flint
