#pragma once
// A simulated player. It looks only at what the screen shows (active objects, counters, labels,
// the prices and buttons on the panels) and acts only through the taps and drags a scenario
// makes, so the simulated village can do nothing a player could not.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "sim/BotPolicy.h"
#include "sim/Ledger.h"

namespace fv {
class GameObject;
class ScenarioRunner;
}  // namespace fv

namespace flint {

// One price of a bought level: what the purse held just before the tap and what it cost.
struct PurchaseCost {
  std::string item;
  int price = 0;
  int held = 0;
};

// A level the bot bought.
struct Purchase {
  double gameSeconds = 0;
  // Scene object of the building, worker or plot.
  std::string what;
  // The level reached.
  int level = 0;
  std::vector<PurchaseCost> costs;
};

// One time the game was open: when it began and how many levels were bought in it.
struct Visit {
  double startSeconds = 0;
  int purchases = 0;
};

// Plays visits for one policy; the simulation decides when they happen.
class VillageBot {
 public:
  // `now` gives the game seconds since the run began, to stamp purchases.
  VillageBot(fv::ScenarioRunner& runner, BotPolicy policy, uint64_t seed,
             std::function<double()> now, BotOptions options = {});

  // What a new player meets first, before the village is theirs.
  void PlayFirstMinutes();
  // Opening the game: waits for the curtains and takes what the time away brought.
  void Arrive();
  // One round of everything the policy does while the game is open.
  void PlayRound();
  // Runs the game for `seconds` with the screen left alone, but for a falling chest, which a
  // player who catches chests taps as it passes.
  void Idle(double seconds);
  // A draw in 0 .. 1 from the bot's own sequence, for the visit rhythm.
  double Draw();

  const std::vector<Purchase>& purchases() const { return purchases_; }
  const std::vector<Visit>& visits() const { return visits_; }
  const Ledger& ledger() const { return ledger_; }
  // Game seconds at which the tutorial ended, or -1 while it runs.
  double tutorialEnd() const { return tutorialEnd_; }
  // Game seconds of the first trip to each map (by index), -1 until then.
  double firstTrip(int map) const { return map >= 0 && map < 3 ? firstTrip_[map] : -1; }
  int chestsCaught() const { return chestsCaught_; }
  int chestsSeen() const { return chestsSeen_; }
  // Taps that found their target missing, inactive, off screen or covered.
  int missedTaps() const { return missedTaps_; }
  // Each missed tap's reason and how often it came, for finding where the bot or the layout
  // goes wrong.
  const std::map<std::string, int>& missReasons() const { return missReasons_; }

 private:
  bool Tap(const std::string& name, double waitAfter);
  void Drag(float fromX, float toX, float y);
  void Wait(double seconds);
  static bool Shown(const std::string& name);
  static bool Interactable(const std::string& name);
  // The whole number a text shows ("(12/50)" gives 12, "Lv.3" 3, "+ 150" 150, "1.5K" 1500).
  std::optional<int> NumberShown(const std::string& name);
  std::string TextShown(const std::string& name);
  bool Reachable(const std::string& name);
  // Taps a world object where the tap reaches it, its middle or another spot of it.
  bool TapWorld(const std::string& name, double waitAfter);
  // A press and release at a screen pixel, as a finger makes it.
  void TapScreen(fv::Vector3 screen);
  static int Held(const std::string& item);
  static int HeldOfType(int itemType);
  void Go(const std::string& area);
  void CloseGetItems();
  void FollowTutorial();
  bool WaitFor(const std::function<bool()>& ready, double atMostSeconds);
  void ClearScreen();
  void WaitGone(const std::string& panel);
  // Closes the tired worker's panel if it came up; true when it had.
  bool Tired();
  // Whether the player takes this offered advertisement (`--ad-rate`), when one has loaded.
  bool WantsAd(const std::string& button);
  bool WatchAd(const std::string& button);
  bool CatchesChests() const { return policy_ != BotPolicy::Idle; }
  bool UsesEverything() const { return policy_ == BotPolicy::Active; }
  // A worker's vitality and level as its label in the village shows them.
  std::optional<int> VitalityShown(const std::string& worker);
  std::optional<int> LevelShown(const std::string& worker);

  void CheckIn();
  void CollectStorages();
  void Harvest();
  void Sow();
  void Expedition();
  int BestMap();
  static std::map<std::string, int> SeedsHeldByKind();
  void LearnFinds(const std::map<std::string, int>& before);
  void ClaimTasks();
  void CatchChest();
  void BuyUpgrades();
  bool BuyBuilding(const std::string& object, const std::string& area);
  bool BuyWorker(const std::string& object, const std::string& area);
  bool UpgradePlots();
  void Fish();
  void Cook();
  void Pen();
  int PenRoom();
  void Hunt();
  void LeaveHunt();
  void Offer();
  void Refresh(const std::string& worker, const std::string& area);
  void FeedOpenWorker();
  void WaitForAd();
  // Moves what an advertisement added beyond the plain reward a panel showed from `source` to
  // the ads, within `source`'s open scope.
  void BookAdShare(const std::string& source, const LedgerAmounts& plain);
  void Record(const std::string& what, int level, const std::vector<PurchaseCost>& held);

  fv::ScenarioRunner& runner_;
  BotPolicy policy_;
  BotOptions options_;
  std::mt19937_64 random_;
  std::function<double()> now_;
  Ledger ledger_;
  std::vector<Purchase> purchases_;
  std::vector<Visit> visits_;
  int missedTaps_ = 0;
  std::map<std::string, int> missReasons_;
  int rounds_ = 0;
  std::string checkedInOn_;
  double expeditionSince_ = -1;
  double tutorialEnd_ = -1;
  double firstTrip_[3] = {-1, -1, -1};
  int chestsCaught_ = 0;
  int chestsSeen_ = 0;
  bool chestCounted_ = false;
  // Prices read on panels a player remembers, so a panel is opened again only when the purse
  // may pay: the worker's upgrade, a plot's level.
  std::map<std::string, int> lastPrice_;
  int lastFishRound_ = -100;
  int lastCookRound_ = -100;
  int lastHuntRound_ = -100;
  // The seeds each map's trips brought, as the bag showed them, and the last map sent to.
  std::map<int, std::set<std::string>> mapSeeds_;
  int lastMap_ = -1;
};

}  // namespace flint
