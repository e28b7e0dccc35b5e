#pragma once
// How a simulated player plays: how often it opens the game and what it does there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {
class DateTime;
}

namespace flint {

// The three players the balance simulator knows.
enum class BotPolicy { Idle, Casual, Active };

// How a player treats what the game offers, beyond its rhythm.
struct BotOptions {
  // The share of offered advertisements the player watches (`--ad-rate`), 0 … 1.
  double adRate = 1.0;
};

// Names and visit rhythm of the policies.
class BotPolicies {
 public:
  // The names `simulate --policy` takes; the first is the default.
  static std::vector<std::string> Names();
  static std::optional<BotPolicy> Parse(std::string_view name);
  static std::string_view Name(BotPolicy policy);
  // Whether the player keeps the game open through the day and acts every minute.
  static bool StaysOpen(BotPolicy policy) { return policy == BotPolicy::Active; }
  // Whether a player who keeps the game open is asleep at this local time, with the game
  // closed; and the game seconds from then until it wakes.
  static bool Asleep(BotPolicy policy, const fv::DateTime& local);
  static double SecondsToWake(const fv::DateTime& local);
  // Game seconds between two visits, from a draw in 0 .. 1, so visits do not fall on the
  // same minute of every hour.
  static double VisitGapSeconds(BotPolicy policy, double draw);
  // Game seconds a visit keeps the game open after its first round.
  static double VisitStaySeconds(BotPolicy policy);
};

}  // namespace flint
