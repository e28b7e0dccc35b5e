#include "sim/VillageBot.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/ItemTypes.h"
#include "economy/NPC.h"
#include "husbandry/HusbandryContent.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardsContent.h"
#include "ui/StoryContent.h"
#include "ui/TutorialContent.h"

namespace flint {
namespace {

// Seconds the interface takes to answer, as the scenarios wait for it: a panel opening, the
// curtains and the offline summary, an area's camera move, a fly-to landing.
constexpr double kPanelSeconds = 0.6;
constexpr double kArriveSeconds = 2.6;
constexpr double kAreaSeconds = 1.2;
constexpr double kFlySeconds = 1.0;
constexpr double kUpgradeSeconds = 1.5;
// The plots of the farm, in scene order.
constexpr int kPlotCount = 10;
// An expedition is called back once it has been out this long, so a recall pays a few cycles.
constexpr double kExpeditionSeconds = 20 * 60.0;
// The seeker goes out only with this much vitality, a couple of search cycles' worth.
constexpr int kExpeditionVitality = 30;
// An active player fishes and cooks every few rounds rather than every minute.
constexpr int kFishEveryRounds = 5;
constexpr int kCookEveryRounds = 10;
// A fishing game: fish swim in after a few seconds; the strike lands a moment after the release.
constexpr double kFishSwimInSeconds = 6.0;
constexpr double kStrikeSeconds = 1.7;
constexpr int kFishVitality = 10;
// Where the spear rests above the water, canvas units.
constexpr float kSpearY = 200.0f;
// At most this many portions a cooking run, so the pot does not eat the whole harvest.
constexpr int kPortionsPerCook = 5;
// An advertisement plays its card for a few seconds and closes itself headless.
constexpr double kAdStepSeconds = 0.5;
constexpr int kAdMaxSteps = 20;
// The hunt: runners come a second after the start; a throw flies a moment, then hauls on the
// tug control bring a catch in.
constexpr int kHuntEveryRounds = 10;
constexpr int kAltarEveryRounds = 3;
constexpr int kThrowsPerHunt = 3;
constexpr int kHaulsPerThrow = 36;
constexpr int kHuntVitality = 20;
constexpr double kRopeSeconds = 1.5;
// An active player keeps the seeker home for hunting while the bag holds this many seeds.
constexpr int kEnoughSeeds = 3;
// The story's first page fades in; the loading screen takes a few seconds into the village.
constexpr double kStorySeconds = 8.0;
constexpr double kLoadingSeconds = 12.0;
// The tutorial: a pause between taps while its hole moves, and a bound on the taps, well above
// its steps, so a tutorial that never ends cannot hold the run.
constexpr double kTutorialStepSeconds = 0.6;
constexpr int kMaxTutorialTaps = 400;
// Levels bought in one visit; the loop stops earlier when nothing more is affordable.
constexpr int kMaxPurchasesPerVisit = 12;

// Building and worker objects with the area their taps are made in, in the order a player
// who wants more plots and fuller storages would buy them.
struct Purchasable {
  const char* object;
  const char* area;
  bool building;
};
constexpr Purchasable kPurchasables[] = {
    {"FarmHouse", "Farm", true}, {"YardHouse", "Yard", true}, {"Woodcutter", "Yard", false},
    {"Miner", "Yard", false},    {"Planter", "Farm", false},  {"PenHouse", "Pen", true},
};

// Panels that can cover the screen, topmost first, with the button that takes what they offer
// or closes them.
constexpr std::pair<const char*, const char*> kPanels[] = {
    {"GetItemsPanel", "GetItemsPanel/Window/CollectButton"},
    {"OfflinePanel", "OfflinePanel/Window/ThanksButton"},
    {"BoxPanel", "BoxPanel/Window/GetButton"},
    {"FormulaPanel", "FormulaPanel/Window/CloseButton"},
    {"SelectFoodPanel", "SelectFoodPanel/Window/CloseButton"},
    {"GroundDetailPanel", "GroundDetailPanel/Window/CloseButton"},
    {"SelectSeedPanel", "SelectSeedPanel/Window/CloseButton"},
    {"NPCDetailPanel", "NPCDetailPanel/Window/CloseButton"},
    {"BuildingPanel", "BuildingPanel/Window/CloseButton"},
    {"SeedSeekerPanel", "SeedSeekerPanel/Window/CloseButton"},
    {"DailyCheckInPanel", "DailyCheckInPanel/Window/CloseButton"},
    {"TaskPanel", "TaskPanel/Window/CloseButton"},
    {"WarehousePanel", "WarehousePanel/Window/CloseButton"},
    {"StatisticsPanel", "StatisticsPanel/Window/CloseButton"},
    {"CookingPanel", "CookingPanel/Window/CloseButton"},
    {"FishPanel", "FishPanel/BackButton"},
    {"SacrificePanel", "SacrificePanel/Window/CloseButton"},
    {"SelectAnimalPanel", "SelectAnimalPanel/Window/CloseButton"},
    {"CaughtPanel", "CaughtPanel/BackButton"},
};

template <typename T>
T* Live(const std::string& object) {
  fv::GameObject* go = fv::SceneManager::Find(object, true);
  return go ? go->GetComponent<T>() : nullptr;
}

std::vector<PurchaseCost> BuildingPrice(const Building& b) {
  return {{"Meat", b.NeedResources(ResourcesType::Meat, b.level), 0},
          {"Wood", b.NeedResources(ResourcesType::Wood, b.level), 0},
          {"Stone", b.NeedResources(ResourcesType::Stone, b.level), 0}};
}

}  // namespace

VillageBot::VillageBot(fv::ScenarioRunner& runner, BotPolicy policy, uint64_t seed,
                       std::function<double()> now)
    : runner_(runner), policy_(policy), random_(seed), now_(std::move(now)) {}

double VillageBot::Draw() {
  // The raw engine's numbers are fixed by the standard; the distributions' are not.
  return static_cast<double>(random_() >> 11) / static_cast<double>(uint64_t{1} << 53);
}

bool VillageBot::Tap(const std::string& name, double waitAfter) {
  fv::ScenarioCommand tap;
  tap.kind = fv::ScenarioCommand::Kind::Tap;
  tap.name = name;
  std::string why;
  const bool reached = runner_.Execute(tap, &why);
  if (!reached) {
    ++missedTaps_;
    ++missReasons_[why];
  }
  Wait(waitAfter);
  return reached;
}

void VillageBot::Drag(float fromX, float toX, float y) {
  using Kind = fv::ScenarioCommand::Kind;
  constexpr int kSteps = 4;
  std::string why;
  for (int i = 0; i <= kSteps + 1; ++i) {
    fv::ScenarioCommand c;
    c.kind = i == 0 ? Kind::Down : (i > kSteps ? Kind::Up : Kind::Move);
    const float x = fromX + (toX - fromX) * static_cast<float>(std::min(i, kSteps)) / kSteps;
    c.point = {x, y};
    runner_.Execute(c, &why);
  }
}

void VillageBot::Wait(double seconds) {
  if (seconds <= 0) return;
  fv::ScenarioCommand wait;
  wait.kind = fv::ScenarioCommand::Kind::Wait;
  wait.seconds = seconds;
  std::string why;
  runner_.Execute(wait, &why);
}

void VillageBot::Idle(double seconds) {
  Wait(seconds);
}

bool VillageBot::Shown(const std::string& name) {
  fv::GameObject* go = fv::SceneManager::Find(name, true);
  return go && go->activeInHierarchy();
}

int VillageBot::Held(const std::string& item) {
  // The counters and the warehouse show these counts.
  const ItemData* data = EconomyContent::Get().FindItem(item);
  return data ? data->count : 0;
}

void VillageBot::Go(const std::string& area) {
  ClearScreen();
  WaitGone("MainPanel/Warning");
  Tap("Nav" + area, kAreaSeconds);
}

void VillageBot::ClearScreen() {
  // A player closes whatever is still up before moving on; a panel found open here is one the
  // bot did not expect, and is noted with the missed taps.
  WaitForAd();
  for (const auto& [panel, button] : kPanels) {
    if (!Shown(panel)) continue;
    ++missReasons_[fmt::format("{} was still open", panel)];
    Tap(button, kPanelSeconds);
    if (Shown(panel)) Wait(kPanelSeconds);
  }
}

void VillageBot::CloseGetItems() {
  if (!Shown("GetItemsPanel")) return;
  // The collect button answers once the panel has opened.
  Wait(kPanelSeconds);
  Tap("GetItemsPanel/Window/CollectButton", kPanelSeconds);
  WaitGone("GetItemsPanel");
}

void VillageBot::WaitGone(const std::string& panel) {
  // A panel shrinks away before it lets taps through to what is under it.
  constexpr double kStep = 0.2;
  constexpr int kMaxSteps = 10;
  for (int i = 0; i < kMaxSteps && Shown(panel); ++i) Wait(kStep);
}

void VillageBot::WaitForAd() {
  // A card covers the screen until its countdown ends; interstitials come after harvests.
  for (int i = 0; i < kAdMaxSteps && Shown("AdCard"); ++i) Wait(kAdStepSeconds);
}

bool VillageBot::WatchAd(const std::string& button) {
  // A spinner on the button means nothing has loaded yet; a player does not wait for it.
  if (!Shown(button) || Shown(button + "/FailWait")) return false;
  if (!Tap(button, kAdStepSeconds)) return false;
  WaitForAd();
  return true;
}

bool VillageBot::Tired() {
  // A worker short of vitality answers a tap with its own panel instead of working.
  if (!Shown("NPCDetailPanel")) return false;
  Tap("NPCDetailPanel/Window/CloseButton", kPanelSeconds);
  WaitGone("NPCDetailPanel");
  return true;
}

void VillageBot::PlayFirstMinutes() {
  // The story: a tap completes a page, the next turns it.
  const int pages = static_cast<int>(StoryContent::Get().pages.size());
  WaitFor([] { return Shown("Story1"); }, kStorySeconds);
  for (int page = 1; page <= pages; ++page) {
    const std::string name = fmt::format("Story{}", page);
    if (!Shown(name)) continue;
    Tap(name, 0);
    if (Shown(name + "/NextBtn")) Tap(name + "/NextBtn", 0);
  }
  WaitFor([] { return Shown("MainPanel") && !Shown("Loading"); }, kLoadingSeconds);
  FollowTutorial();
}

void VillageBot::FollowTutorial() {
  // A new player taps where the tutorial's hole is: on the object its marker follows, or on
  // the interface element it frames. A step without a pointer waits for the game (a crop
  // growing); the hole grows onto its target before it lets a finger through.
  const std::vector<GuideStepDef>& steps = TutorialContent::Get().steps;
  for (int i = 0; i < kMaxTutorialTaps && Shown("GuidePanel"); ++i) {
    const GuideStepDef* step = nullptr;
    for (size_t k = 0; k < steps.size() && !step; ++k)
      if (Shown(fmt::format("GuidePanel/Step{}", k))) step = &steps[k];
    std::string path;
    if (step && step->pointer) {
      for (const std::string& target : step->targets) {
        std::string candidate = target;
        for (const GuideMarkerDef& marker : TutorialContent::Get().markers)
          if (marker.name == target) candidate = marker.follow;
        if (Shown(candidate)) {
          path = candidate;
          break;
        }
      }
    }
    fv::Vector2 at;
    std::string why;
    if (path.empty() || !runner_.host().ScreenPointOf(path, &at, &why)) {
      Wait(kTutorialStepSeconds);
      continue;
    }
    Tap(path, kTutorialStepSeconds);
  }
  if (Shown("GuidePanel")) ++missReasons_["the tutorial did not finish"];
  // The closing gift opens the check-in calendar a moment later.
  WaitFor([] { return Shown("DailyCheckInPanel"); }, kArriveSeconds);
  CheckIn();
}

std::string VillageBot::PathOf(const fv::GameObject* go) {
  std::string path = go->name();
  for (const fv::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

bool VillageBot::WaitFor(const std::function<bool()>& ready, double atMostSeconds) {
  constexpr double kStep = 0.2;
  for (double waited = 0; waited < atMostSeconds; waited += kStep) {
    if (ready()) return true;
    Wait(kStep);
  }
  return ready();
}

void VillageBot::Arrive() {
  // The loading screen leads into the village.
  WaitFor([] { return Shown("MainPanel") && !Shown("Loading"); }, kLoadingSeconds);
  Wait(kArriveSeconds);
  if (!Shown("OfflinePanel")) return;
  // Every player takes the time away three times over when an ad is ready.
  if (WatchAd("OfflinePanel/Window/AdButton"))
    WaitGone("OfflinePanel");
  else
    Tap("OfflinePanel/Window/ThanksButton", kFlySeconds);
}

void VillageBot::PlayRound() {
  ++rounds_;
  CatchChest();
  CheckIn();
  CollectStorages();
  Harvest();
  if (policy_ != BotPolicy::Idle) {
    Sow();
    Expedition();
    Pen();
  }
  ClaimTasks();
  if (policy_ == BotPolicy::Idle) return;
  if (policy_ == BotPolicy::Active) {
    if (rounds_ % kFishEveryRounds == 1) Fish();
    if (rounds_ % kCookEveryRounds == 2) Cook();
    if (rounds_ % kHuntEveryRounds == 3) Hunt();
    if (rounds_ % kAltarEveryRounds == 1) Offer();
  }
  BuyUpgrades();
  CatchChest();
}

void VillageBot::CheckIn() {
  // Once a day: the calendar's button is there every visit, a player opens it when the day
  // is new.
  const std::string today = fv::Culture::FormatShortDate(fv::Clock::Now());
  if (checkedInOn_ == today) return;
  checkedInOn_ = today;
  // The calendar opens by itself on a new game's first day, after the tutorial's gift.
  if (!Shown("DailyCheckInPanel") && !Tap("CheckInButton", kPanelSeconds)) return;
  const int days = static_cast<int>(RewardsContent::Get().dailyRewards.size());
  for (int day = 1; day <= days; ++day) {
    const std::string get = fmt::format("DailyCheckInPanel/Window/Days/Day{}/GetButton", day);
    if (!Shown(get)) continue;
    Tap(get, kPanelSeconds);
    CloseGetItems();
    break;
  }
  Tap("DailyCheckInPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::CollectStorages() {
  Go("Yard");
  // A tap on an empty storage does nothing, so a player taps both whenever passing by.
  Tap("WoodStorage", 0);
  Tap("StoneStorage", kFlySeconds);
}

void VillageBot::Harvest() {
  Go("Farm");
  for (int i = 0; i < kPlotCount; ++i) {
    if (!Shown(fmt::format("Farm/Ground{}/HarvestTip", i))) continue;
    // The tired planter's panel and the interstitial after a harvest come a moment late.
    WaitForAd();
    if (Tired()) return;
    Tap(fmt::format("Ground{}", i), 0.2);
  }
  Wait(kFlySeconds);
  WaitForAd();
  Tired();
}

void VillageBot::Sow() {
  for (int i = 0; i < kPlotCount; ++i) {
    if (!Shown(fmt::format("Farm/Ground{}/SowTip", i))) continue;
    WaitForAd();
    if (Tired()) return;
    if (!Tap(fmt::format("Ground{}", i), kPanelSeconds) || Tired()) return;
    if (!Shown("SelectSeedPanel")) continue;
    // The seed of which the bag holds most, so the rarer kinds wait for a second find.
    std::string best;
    int most = 0;
    for (const auto& item : EconomyContent::Get().items) {
      const std::string& name = item->name();
      if (!name.ends_with("Seed") || item->count <= most) continue;
      if (!Shown("SelectSeedPanel/Window/" + name)) continue;
      best = name;
      most = item->count;
    }
    if (best.empty()) {
      Tap("SelectSeedPanel/Window/CloseButton", kPanelSeconds);
      return;
    }
    Tap("SelectSeedPanel/Window/" + best, kPanelSeconds);
  }
}

void VillageBot::Expedition() {
  const double now = now_();
  const bool out = expeditionSince_ >= 0;
  if (out && now - expeditionSince_ < kExpeditionSeconds) return;
  const NPC* seeker = Live<NPC>("SeekerVitality");
  if (!out && (!seeker || seeker->nowVitality < kExpeditionVitality)) return;
  if (!out && policy_ == BotPolicy::Active && SeedsHeld() >= kEnoughSeeds) return;
  Go("Seeker");
  if (!Tap("SeekSign", kPanelSeconds)) return;
  // A seeker that came home tired by itself hands its finds over as the panel opens.
  CloseGetItems();
  if (Shown("SeedSeekerPanel/Window/ControlBtns")) {
    Tap("SeedSeekerPanel/Window/ControlBtns/RecallButton", kAreaSeconds);
    // The finds are shown once the seeker is home.
    for (int i = 0; i < 10 && !Shown("GetItemsPanel"); ++i) Wait(0.2);
    CloseGetItems();
    expeditionSince_ = -1;
  }
  if (Shown("SeedSeekerPanel/Window/SelectTip") && seeker &&
      seeker->nowVitality >= kExpeditionVitality) {
    if (Tap("SeedSeekerPanel/Window/Map/PlainMap", kAreaSeconds)) expeditionSince_ = now;
  }
  if (Shown("SeedSeekerPanel")) Tap("SeedSeekerPanel/Window/CloseButton", kPanelSeconds);
}

int VillageBot::SeedsHeld() {
  int seeds = 0;
  for (const auto& item : EconomyContent::Get().items)
    if (item->name().ends_with("Seed")) seeds += item->count;
  return seeds;
}

void VillageBot::ClaimTasks() {
  // The badge on the task button is what tells a player something is ready.
  if (!Shown("MainPanel/BtnList/TaskButton/TaskBadge")) return;
  if (!Tap("TaskButton", kPanelSeconds)) return;
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    const std::string claim = fmt::format("TaskPanel/Window/TaskList/{}/ClaimButton", task.object);
    if (!Shown(claim)) continue;
    Tap(claim, kUpgradeSeconds);
    CloseGetItems();
  }
  Tap("TaskPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::CatchChest() {
  constexpr const char* kChest = "MainPanel/LuckyChestLayer/LuckyChest";
  if (policy_ == BotPolicy::Idle || !Shown(kChest)) return;
  // Between falls the chest rests below the screen, where no finger reaches it.
  fv::Vector2 at;
  std::string why;
  if (!runner_.host().ScreenPointOf(kChest, &at, &why)) return;
  if (!Tap(kChest, kPanelSeconds)) return;
  if (!Shown("BoxPanel")) return;
  if (!WatchAd("BoxPanel/Window/AdButton")) Tap("BoxPanel/Window/GetButton", kFlySeconds);
  WaitGone("BoxPanel");
}

void VillageBot::BuyUpgrades() {
  for (int bought = 0; bought < kMaxPurchasesPerVisit;) {
    bool any = false;
    for (const Purchasable& p : kPurchasables) {
      if (bought >= kMaxPurchasesPerVisit) break;
      const bool got = p.building ? BuyBuilding(p.object, p.area) : BuyWorker(p.object, p.area);
      if (got) {
        ++bought;
        any = true;
      }
    }
    if (!any) return;
  }
}

bool VillageBot::BuyBuilding(const std::string& object, const std::string& area) {
  const Building* b = Live<Building>(object);
  if (!b || !b->buildingData || b->level >= b->buildingData->maxLevel) return false;
  // The building's marker is what tells a player the next level is affordable; the purse is
  // noted to check the game's word against the price.
  if (!b->tip || !b->tip->activeInHierarchy()) return false;
  std::vector<PurchaseCost> costs = BuildingPrice(*b);
  for (PurchaseCost& c : costs) c.held = Held(c.item);
  const int before = b->level;
  Go(area);
  if (!Tap(object, kPanelSeconds)) return false;
  Tap("BuildingPanel/Window/Detail/UpgradeButton", kUpgradeSeconds);
  Tap("BuildingPanel/Window/CloseButton", kPanelSeconds);
  b = Live<Building>(object);
  if (!b || b->level <= before) return false;
  purchases_.push_back({now_(), object, b->level, std::move(costs)});
  return true;
}

bool VillageBot::BuyWorker(const std::string& object, const std::string& area) {
  const NPC* npc = Live<NPC>(object);
  if (!npc || !npc->NPCData || !npc->NPCData->upgradeItem || npc->level >= NPC::kMaxLevel)
    return false;
  // A worker shows no marker, so its panel's price is read against the counter, as a player
  // would; only a level the game let through is a purchase.
  PurchaseCost cost{npc->NPCData->upgradeItem->name(), npc->UpgradePrice(), 0};
  cost.held = Held(cost.item);
  if (cost.held < cost.price) return false;
  const int before = npc->level;
  Go(area);
  if (!Tap(object, kPanelSeconds)) return false;
  Tap("NPCDetailPanel/Window/UpgradeButton", kUpgradeSeconds);
  Tap("NPCDetailPanel/Window/CloseButton", kPanelSeconds);
  npc = Live<NPC>(object);
  if (!npc || npc->level <= before) return false;
  purchases_.push_back({now_(), object, npc->level, {cost}});
  return true;
}

void VillageBot::Fish() {
  const NPC* woodcutter = Live<NPC>("Woodcutter");
  if (!woodcutter || woodcutter->nowVitality < kFishVitality) return;
  Go("Yard");
  if (!Tap("FishSign", kStrikeSeconds)) return;
  if (Tap("FishPanel/StartButton", kFishSwimInSeconds) && !Tired()) {
    // A press on the spear, a stroke along the water and the release, ending at a place of
    // its own each time, as a finger would.
    Drag(0.0f, 150.0f + static_cast<float>(Draw()) * 200.0f, kSpearY);
    Wait(kStrikeSeconds);
  }
  Tap("FishPanel/BackButton", kStrikeSeconds);
}

void VillageBot::Cook() {
  const FormulaData* pick = nullptr;
  int portions = 0;
  for (const FormulaData& f : EconomyContent::Get().formulas) {
    if (!f.itemA || !f.itemB || f.itemACount <= 0 || f.itemBCount <= 0) continue;
    const int can =
        std::min(Held(f.itemA->name()) / f.itemACount, Held(f.itemB->name()) / f.itemBCount);
    if (can > portions) {
      pick = &f;
      portions = can;
    }
  }
  if (!pick) return;
  Go("Altar");
  if (!Tap("CookingPot", kPanelSeconds)) return;
  if (Tap("CookingPanel/Window/" + pick->name, kPanelSeconds)) {
    Tap("FormulaPanel/Window/MergeButton", 0);
    // One portion a second; the pot stops itself when the stock runs out.
    Wait(std::min(portions, kPortionsPerCook) + 0.5);
    Tap("FormulaPanel/Window/CloseButton", kPanelSeconds);
  }
  if (Shown("CookingPanel")) Tap("CookingPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::Pen() {
  Go("Pen");
  // A ready animal gives its meat when tapped; a growing one only cries.
  for (const AnimalData& animal : HusbandryContent::Get().animals) {
    fv::Vector2 at;
    std::string why;
    if (Held(animal.name) >= 0 && runner_.host().ScreenPointOf(animal.name, &at, &why))
      Tap(animal.name, 0.2);
  }
  Wait(kFlySeconds);
  // Room in the pen shows as its hint; the kind held most goes in.
  if (!Shown("PenHint")) return;
  std::string best;
  int most = 0;
  for (const AnimalData& animal : HusbandryContent::Get().animals)
    if (Held(animal.name) > most) {
      best = animal.name;
      most = Held(animal.name);
    }
  if (best.empty() || !Tap("Pen", kPanelSeconds)) return;
  if (Shown("SelectAnimalPanel/Window/" + best)) Tap("SelectAnimalPanel/Window/" + best, 0.7);
}

void VillageBot::Hunt() {
  const NPC* seeker = Live<NPC>("SeekerVitality");
  if (!seeker || seeker->nowVitality < kHuntVitality) return;
  Go("Pen");
  if (!Tap("HuntSign", 2.0)) return;
  if (Tap("CaughtPanel/StartButton", 1.6) && !Tired()) {
    for (int t = 0; t < kThrowsPerHunt; ++t) {
      // The throw comes back once the last catch is in or has climbed away.
      if (!WaitFor([] { return Shown("CaughtPanel/ThrowButton"); }, kRopeSeconds * 4)) break;
      Tap("CaughtPanel/ThrowButton", 0);
      // A catch on the rope shows the tug control; quick hauls bring it in before it climbs
      // away.
      WaitFor([] { return Shown("CaughtPanel/TugButton"); }, kRopeSeconds);
      for (int h = 0; h < kHaulsPerThrow && Shown("CaughtPanel/TugButton"); ++h)
        Tap("CaughtPanel/TugButton", 0.05);
    }
    Wait(kStrikeSeconds);
  }
  if (Shown("CaughtPanel")) Tap("CaughtPanel/BackButton", kStrikeSeconds);
}

void VillageBot::Offer() {
  // The icon of a running blessing is on the main screen; the altar rests until it ends.
  if (Shown("MainPanel/BlessIcon")) return;
  Go("Altar");
  if (!Tap("Altar", 0.7) || !Shown("SacrificePanel")) return;
  Tap("SacrificePanel/Window/Detail/ConfirmButton", 0.3);
  // Short of the demand, the panel stays: the ad pays it instead.
  if (Shown("SacrificePanel") && !Shown("MainPanel/BlessIcon"))
    WatchAd("SacrificePanel/Window/Detail/AdButton");
  // The ritual's fire and zoom, under a shade that keeps taps off the screen.
  Wait(3.5);
  WaitGone("MainPanel/Warning");
  ClearScreen();
}

}  // namespace flint
