#pragma once
// A simulated player. It looks only at what the screen shows (active objects, counters, the
// prices on the panels) and acts only through the taps and drags a scenario makes, so the
// simulated village can do nothing a player could not.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sim/BotPolicy.h"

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
  // Scene object of the building or worker.
  std::string what;
  // The level reached.
  int level = 0;
  std::vector<PurchaseCost> costs;
};

// Plays visits for one policy; the simulation decides when they happen.
class VillageBot {
 public:
  // `now` gives the game seconds since the run began, to stamp purchases.
  VillageBot(fv::ScenarioRunner& runner, BotPolicy policy, uint64_t seed,
             std::function<double()> now);

  // What a new player meets first, before the village is theirs.
  void PlayFirstMinutes();
  // Opening the game: waits for the curtains and takes what the time away brought.
  void Arrive();
  // One round of everything the policy does while the game is open.
  void PlayRound();
  // Runs the game for `seconds` with the screen left alone.
  void Idle(double seconds);
  // A draw in 0 .. 1 from the bot's own sequence, for the visit rhythm.
  double Draw();

  const std::vector<Purchase>& purchases() const { return purchases_; }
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
  static int Held(const std::string& item);
  static int SeedsHeld();
  void Go(const std::string& area);
  void CloseGetItems();
  void FollowTutorial();
  static std::string PathOf(const fv::GameObject* go);
  bool WaitFor(const std::function<bool()>& ready, double atMostSeconds);
  void ClearScreen();
  void WaitGone(const std::string& panel);
  bool Tired();

  void CheckIn();
  void CollectStorages();
  void Harvest();
  void Sow();
  void Expedition();
  void ClaimTasks();
  void CatchChest();
  void BuyUpgrades();
  bool BuyBuilding(const std::string& object, const std::string& area);
  bool BuyWorker(const std::string& object, const std::string& area);
  void Fish();
  void Cook();
  void Pen();
  void Hunt();
  void Offer();
  void WaitForAd();
  bool WatchAd(const std::string& button);

  fv::ScenarioRunner& runner_;
  BotPolicy policy_;
  std::mt19937_64 random_;
  std::function<double()> now_;
  std::vector<Purchase> purchases_;
  int missedTaps_ = 0;
  std::map<std::string, int> missReasons_;
  int rounds_ = 0;
  std::string checkedInOn_;
  double expeditionSince_ = -1;
};

}  // namespace flint
