#include "sim/VillageBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "economy/EconomyContent.h"
#include "economy/ItemTypes.h"
#include "economy/NPC.h"
#include "foundation/ClickManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HusbandryContent.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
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
constexpr double kFlySeconds = 1.3;
constexpr double kUpgradeSeconds = 1.5;
// The plots of the farm, in scene order.
constexpr int kPlotCount = 10;
// The three maps of the seed seeker's panel, in their order.
constexpr const char* kMaps[] = {"PlainMap", "DesertMap", "MountainMap"};
// An expedition is called back once it has been out this long, so a recall pays a few cycles.
constexpr double kExpeditionSeconds = 20 * 60.0;
// The seeker goes out only with this much vitality, a couple of search cycles' worth.
constexpr int kExpeditionVitality = 30;
// A falling chest is looked for this often while the screen is left alone: it takes twenty
// seconds to cross, so a player who watches catches it.
constexpr double kChestLookSeconds = 2.0;
// A player who plays a while fishes, cooks and hunts every few rounds rather than every minute.
constexpr int kFishEveryRounds = 5;
constexpr int kCookEveryRounds = 10;
constexpr int kHuntEveryRounds = 10;
constexpr int kAltarEveryRounds = 3;
// A fishing game: fish swim in after a few seconds; the strike lands a moment after the release.
constexpr double kFishSwimInSeconds = 6.0;
constexpr double kStrikeSeconds = 1.7;
// The woodcutter fishes from this much vitality, and strikes at most this often a game.
constexpr int kFishVitality = 40;
constexpr int kStrikesPerGame = 6;
// Where the spear rests above the water, canvas units.
constexpr float kSpearY = 200.0f;
// At most this many portions a cooking run, so the pot does not eat the whole harvest; a cook
// runs while the store holds fewer dishes than the reserve.
constexpr int kPortionsPerCook = 5;
constexpr int kFoodReserve = 8;
// A worker is fed (or given an advertisement's vitality) below this much.
constexpr int kHungryVitality = 20;
// An advertisement plays its card for a few seconds and closes itself headless.
constexpr double kAdStepSeconds = 0.5;
constexpr int kAdMaxSteps = 20;
// The hunt: runners come a second after the start; a throw flies a moment, then hauls on the
// tug control bring a catch in. A throw costs ten vitality, and a hunt starts from ten.
constexpr int kMaxThrowsPerHunt = 3;
constexpr int kHaulsPerThrow = 36;
constexpr int kThrowVitality = 10;
constexpr int kHuntVitality = 30;
constexpr double kRopeSeconds = 1.5;
constexpr double kFieldSeconds = 2.0;
// The story's first page fades in; the loading screen takes a few seconds into the village.
constexpr double kStorySeconds = 8.0;
constexpr double kLoadingSeconds = 12.0;
// The tutorial: a pause between taps while its hole moves, and a bound on the taps, well above
// its steps, so a tutorial that never ends cannot hold the run.
constexpr double kTutorialStepSeconds = 0.6;
constexpr int kMaxTutorialTaps = 400;
// Levels bought in one visit; the loop stops earlier when nothing more is affordable.
constexpr int kMaxPurchasesPerVisit = 16;

// Building and worker objects with the area their taps are made in, in the order a player
// who wants more plots and fuller storages would buy them.
struct Purchasable {
  const char* object;
  const char* area;
  bool building;
};
constexpr Purchasable kPurchasables[] = {
    {"FarmHouse", "Farm", true},         {"YardHouse", "Yard", true}, {"PenHouse", "Pen", true},
    {"Woodcutter", "Yard", false},       {"Miner", "Yard", false},    {"Planter", "Farm", false},
    {"SeekerVitality", "Seeker", false},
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

constexpr const char* kChest = "MainPanel/LuckyChestLayer/LuckyChest";

// The counts the welcome back shows for the time away, one a resource.
constexpr const char* kOfflineMeat = "OfflinePanel/Window/Rewards/Meat/CountPlate/Count";
constexpr const char* kOfflineWood = "OfflinePanel/Window/Rewards/Wood/CountPlate/Count";
constexpr const char* kOfflineStone = "OfflinePanel/Window/Rewards/Stone/CountPlate/Count";

template <typename T>
T* Live(const std::string& object) {
  fv::GameObject* go = fv::SceneManager::Find(object, true);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

VillageBot::VillageBot(fv::ScenarioRunner& runner, BotPolicy policy, uint64_t seed,
                       std::function<double()> now, BotOptions options)
    : runner_(runner), policy_(policy), options_(options), random_(seed), now_(std::move(now)) {
  ledger_.Open();
}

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
  if (!CatchesChests()) {
    Wait(seconds);
    return;
  }
  // Whole frames only, so the looks land on the same frames in every run.
  const double end = now_() + seconds;
  while (now_() + 1e-9 < end) {
    Wait(std::min(kChestLookSeconds, end - now_()));
    CatchChest();
  }
}

bool VillageBot::Shown(const std::string& name) {
  fv::GameObject* go = fv::SceneManager::Find(name, true);
  return go && go->activeInHierarchy();
}

bool VillageBot::Interactable(const std::string& name) {
  fv::GameObject* go = fv::SceneManager::Find(name, true);
  if (!go || !go->activeInHierarchy()) return false;
  const fv::Button* b = go->GetComponent<fv::Button>();
  return b && b->IsInteractable();
}

std::string VillageBot::TextShown(const std::string& name) {
  std::string text, why;
  if (!runner_.host().TextOf(name, &text, &why)) return {};
  return text;
}

std::optional<int> VillageBot::NumberShown(const std::string& name) {
  // The digits of the first number, with the short forms of large counts ("1.5K").
  const std::string text = TextShown(name);
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return std::nullopt;
  double value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    value = value * 10 + (text[i++] - '0');
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') &&
      std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
    double scale = 0.1;
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (i < text.size()) {
    if (text[i] == 'K') value *= 1e3;
    if (text[i] == 'M') value *= 1e6;
    if (text[i] == 'B') value *= 1e9;
  }
  return static_cast<int>(std::min(value, 2e9));
}

bool VillageBot::Reachable(const std::string& name) {
  fv::Vector2 at;
  std::string why;
  return runner_.host().ScreenPointOf(name, &at, &why);
}

void VillageBot::TapScreen(fv::Vector3 screen) {
  // A scenario's points are canvas units, 1920 to the screen's height, from its middle.
  const float unitsPerPixel = 1920.0f / static_cast<float>(fv::Screen::height());
  const fv::Vector2 canvas{(screen.x - fv::Screen::width() * 0.5f) * unitsPerPixel,
                           (screen.y - fv::Screen::height() * 0.5f) * unitsPerPixel};
  using Kind = fv::ScenarioCommand::Kind;
  std::string why;
  for (Kind kind : {Kind::Down, Kind::Up}) {
    fv::ScenarioCommand c;
    c.kind = kind;
    c.point = canvas;
    runner_.Execute(c, &why);
  }
}

bool VillageBot::TapWorld(const std::string& name, double waitAfter) {
  // The middle first, as a finger goes; when something stands in front of it (an animal at the
  // fence, the planter on a plot), another spot of the object that the tap reaches.
  if (Reachable(name)) return Tap(name, waitAfter);
  fv::GameObject* go = fv::SceneManager::Find(name);
  fv::Camera* camera = fv::Camera::main();
  const fv::Collider2D* collider = go ? go->GetComponent<fv::Collider2D>() : nullptr;
  if (!camera || !collider) return Tap(name, waitAfter);
  const fv::ColliderShape shape = collider->WorldShape();
  const fv::Vector2 half = shape.kind == fv::ColliderShape::Kind::Box
                               ? shape.halfExtents
                               : fv::Vector2{shape.radius, shape.radius} * 0.7f;
  constexpr int kAcross = 5, kUp = 3;
  for (int j = 0; j < kUp; ++j)
    for (int i = 0; i < kAcross; ++i) {
      const fv::Vector2 world{shape.center.x + half.x * 0.8f * (2.0f * i / (kAcross - 1) - 1),
                              shape.center.y + half.y * 0.8f * (2.0f * j / (kUp - 1) - 1)};
      const fv::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
      // The interface takes a press before the world does; past it, the world's own click
      // dispatch says which object hears it.
      if (!fv::EventSystem::RaycastAll({screen.x, screen.y}).empty()) continue;
      const fv::Collider2D* taker = ClickManager::TopmostAt(world);
      if (!taker || taker->gameObject() != go) continue;
      TapScreen(screen);
      Wait(waitAfter);
      return true;
    }
  // Nowhere free: the tap is made where a player's finger would land, and it misses.
  return Tap(name, waitAfter);
}

int VillageBot::Held(const std::string& item) {
  // The counters and the warehouse show these counts.
  const ItemData* data = EconomyContent::Get().FindItem(item);
  return data ? data->count : 0;
}

int VillageBot::HeldOfType(int itemType) {
  int held = 0;
  for (const auto& item : EconomyContent::Get().items)
    if (static_cast<int>(item->type) == itemType) held += item->count;
  return held;
}

std::optional<int> VillageBot::VitalityShown(const std::string& worker) {
  return NumberShown(worker + "Info/Stamina");
}

std::optional<int> VillageBot::LevelShown(const std::string& worker) {
  return NumberShown(worker + "Info/Level");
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

bool VillageBot::WantsAd(const std::string& button) {
  // A spinner on the button means nothing has loaded yet; a player does not wait for it.
  if (!Shown(button) || Shown(button + "/FailWait")) return false;
  if (options_.adRate >= 1) return true;
  return Draw() < options_.adRate;
}

bool VillageBot::WatchAd(const std::string& button) {
  if (!WantsAd(button)) return false;
  if (!Tap(button, kAdStepSeconds)) return false;
  WaitForAd();
  return true;
}

bool VillageBot::Tired() {
  // A worker short of vitality answers with its own panel instead of working.
  if (!Shown("NPCDetailPanel")) return false;
  Tap("NPCDetailPanel/Window/CloseButton", kPanelSeconds);
  WaitGone("NPCDetailPanel");
  return true;
}

void VillageBot::PlayFirstMinutes() {
  visits_.push_back({now_(), 0});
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
  {
    Ledger::Scope scope(ledger_, "tutorial");
    FollowTutorial();
  }
  if (!Shown("GuidePanel")) tutorialEnd_ = now_();
  // The closing gift opens the check-in calendar a moment later.
  WaitFor([] { return Shown("DailyCheckInPanel"); }, kArriveSeconds);
  CheckIn();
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
    if (path.empty() || !Reachable(path)) {
      Wait(kTutorialStepSeconds);
      continue;
    }
    Tap(path, kTutorialStepSeconds);
  }
  if (Shown("GuidePanel")) ++missReasons_["the tutorial did not finish"];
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
  visits_.push_back({now_(), 0});
  // The loading screen leads into the village.
  WaitFor([] { return Shown("MainPanel") && !Shown("Loading"); }, kLoadingSeconds);
  Wait(kArriveSeconds);
  if (!Shown("OfflinePanel")) return;
  Ledger::Scope scope(ledger_, "offline");
  // What the panel promises for one collection; an advertisement's share is what came on top.
  const LedgerAmounts plain{NumberShown(kOfflineMeat).value_or(0),
                            NumberShown(kOfflineWood).value_or(0),
                            NumberShown(kOfflineStone).value_or(0), 0};
  const bool watched = WatchAd("OfflinePanel/Window/AdButton");
  // A skipped or failed advertisement leaves the panel up with its plain collection.
  if (Shown("OfflinePanel")) {
    // The plain button grows in a moment after the panel opens.
    WaitFor([this] { return Reachable("OfflinePanel/Window/ThanksButton"); }, kArriveSeconds);
    Tap("OfflinePanel/Window/ThanksButton", kFlySeconds);
  }
  WaitGone("OfflinePanel");
  if (watched) BookAdShare("offline", plain);
}

void VillageBot::BookAdShare(const std::string& source, const LedgerAmounts& plain) {
  const LedgerAmounts got = ledger_.Pending(true);
  const LedgerAmounts extra{std::max<int64_t>(0, got.meat - plain.meat),
                            std::max<int64_t>(0, got.wood - plain.wood),
                            std::max<int64_t>(0, got.stone - plain.stone), 0};
  // The scope's own booking ends here, so the share moves from what it booked.
  ledger_.End();
  ledger_.Move(source, "ads", extra);
  ledger_.Begin(source);
}

void VillageBot::PlayRound() {
  ++rounds_;
  CatchChest();
  CheckIn();
  CollectStorages();
  Harvest();
  Sow();
  CatchChest();
  Pen();
  if (UsesEverything() && rounds_ - lastHuntRound_ >= kHuntEveryRounds && PenRoom() > 0) Hunt();
  Expedition();
  ClaimTasks();
  CatchChest();
  if (UsesEverything()) {
    if (rounds_ - lastFishRound_ >= kFishEveryRounds) Fish();
    if (rounds_ - lastCookRound_ >= kCookEveryRounds) Cook();
    if (rounds_ % kAltarEveryRounds == 1) Offer();
    Refresh("SeekerVitality", "Seeker");
    Refresh("Woodcutter", "Yard");
    ClaimTasks();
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
  Ledger::Scope scope(ledger_, "checkin");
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
  Ledger::Scope scope(ledger_, "yard");
  // The plates over the storages show what waits in them; an empty one is passed by.
  const bool wood = NumberShown("WoodStoragePlate/Count").value_or(1) > 0;
  const bool stone = NumberShown("StoneStoragePlate/Count").value_or(1) > 0;
  // A worker standing in front of a storage takes the tap and answers with its panel.
  if (wood) Tap("WoodStorage", stone ? 0 : kFlySeconds);
  Tired();
  if (stone) Tap("StoneStorage", kFlySeconds);
  Tired();
}

void VillageBot::Harvest() {
  Go("Farm");
  Ledger::Scope scope(ledger_, "farm");
  // One tap on a ready plot harvests every ready plot; the planter walking over a plot takes a
  // tap meant for it, and answers with its panel.
  for (int i = 0; i < kPlotCount; ++i) {
    if (!Shown(fmt::format("Farm/Ground{}/HarvestTip", i))) continue;
    // The interstitial after a harvest comes a moment late.
    WaitForAd();
    TapWorld(fmt::format("Ground{}", i), 0.2);
    if (!Tired()) break;
  }
  Wait(kFlySeconds);
  WaitForAd();
}

void VillageBot::Sow() {
  Ledger::Scope scope(ledger_, "sowing");
  for (int i = 0; i < kPlotCount; ++i) {
    if (!Shown(fmt::format("Farm/Ground{}/SowTip", i))) continue;
    WaitForAd();
    // The planter standing on a plot takes the tap: that plot waits for the next round.
    if (!TapWorld(fmt::format("Ground{}", i), kPanelSeconds) || Tired() ||
        !Shown("SelectSeedPanel"))
      continue;
    // The seed of which the bag holds most, so the rarer kinds wait for a second find.
    std::string best;
    int most = 0;
    for (const auto& item : EconomyContent::Get().items) {
      const std::string& name = item->name();
      if (item->type != ItemType::Seed || !Shown("SelectSeedPanel/Window/" + name)) continue;
      const int held =
          NumberShown("SelectSeedPanel/Window/" + name + "/CountPlate/Count").value_or(item->count);
      if (held <= most) continue;
      best = name;
      most = held;
    }
    if (best.empty()) {
      Tap("SelectSeedPanel/Window/CloseButton", kPanelSeconds);
      return;
    }
    Tap("SelectSeedPanel/Window/" + best, kPanelSeconds);
  }
}

std::map<std::string, int> VillageBot::SeedsHeldByKind() {
  std::map<std::string, int> seeds;
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Seed) seeds[item->name()] = item->count;
  return seeds;
}

void VillageBot::LearnFinds(const std::map<std::string, int>& before) {
  // The finds a trip brought show in the bag: the player remembers which map gave which seeds.
  if (lastMap_ < 0) return;
  for (const auto& [seed, held] : SeedsHeldByKind()) {
    auto it = before.find(seed);
    if (held > (it == before.end() ? 0 : it->second)) mapSeeds_[lastMap_].insert(seed);
  }
}

int VillageBot::BestMap() {
  // An open map not tried yet, else the one whose seeds (as the trips there brought them) the
  // bag holds fewest of, so every crop keeps reaching the farm. A map's plate names the seeker
  // level it needs, the seeker's own plate its level.
  const int level = LevelShown("SeekerVitality").value_or(1);
  int best = 0;
  double fewest = -1;
  const std::map<std::string, int> held = SeedsHeldByKind();
  for (int map = 0; map < 3; ++map) {
    if (map > 0) {
      const std::string need = fmt::format("SeedSeekerPanel/Window/Map/{}/NeedLevel", kMaps[map]);
      if (NumberShown(need).value_or(1000) > level) continue;
    }
    const auto known = mapSeeds_.find(map);
    if (known == mapSeeds_.end() || known->second.empty()) return map;
    double sum = 0;
    for (const std::string& seed : known->second) sum += held.count(seed) ? held.at(seed) : 0;
    const double average = sum / static_cast<double>(known->second.size());
    if (fewest < 0 || average < fewest) {
      best = map;
      fewest = average;
    }
  }
  return best;
}

void VillageBot::Expedition() {
  const double now = now_();
  const bool out = expeditionSince_ >= 0;
  if (out && now - expeditionSince_ < kExpeditionSeconds && !Shown("SeekerVitality")) return;
  const int vitality = VitalityShown("SeekerVitality").value_or(0);
  if (!out && vitality < kExpeditionVitality) return;
  Go("Seeker");
  Ledger::Scope scope(ledger_, "seeker");
  const std::map<std::string, int> before = SeedsHeldByKind();
  if (!Tap("SeekSign", kPanelSeconds) || Tired()) return;
  // A seeker that came home tired by itself hands its finds over as the panel opens.
  CloseGetItems();
  if (Shown("SeedSeekerPanel/Window/ControlBtns")) {
    Tap("SeedSeekerPanel/Window/ControlBtns/RecallButton", kAreaSeconds);
    // The finds are shown once the seeker is home.
    WaitFor([] { return Shown("GetItemsPanel"); }, 2.0);
    CloseGetItems();
  }
  LearnFinds(before);
  expeditionSince_ = -1;
  const int left = NumberShown("SeedSeekerPanel/Window/Status/VitalityText").value_or(0);
  if (Shown("SeedSeekerPanel/Window/SelectTip") && left >= kExpeditionVitality) {
    const int map = BestMap();
    if (Tap(fmt::format("SeedSeekerPanel/Window/Map/{}", kMaps[map]), kAreaSeconds) &&
        Shown("SeedSeekerPanel/Window/ControlBtns")) {
      expeditionSince_ = now;
      lastMap_ = map;
      if (firstTrip_[map] < 0) firstTrip_[map] = now_();
    }
    Tired();
  }
  if (Shown("SeedSeekerPanel")) Tap("SeedSeekerPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::ClaimTasks() {
  // The badge on the task button is what tells a player something is ready.
  if (!Shown("MainPanel/BtnList/TaskButton/TaskBadge")) return;
  Ledger::Scope scope(ledger_, "tasks");
  if (!Tap("TaskButton", kPanelSeconds)) return;
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    const std::string claim = fmt::format("TaskPanel/Window/TaskList/{}/ClaimButton", task.object);
    if (!Shown(claim) || !Interactable(claim)) continue;
    Tap(claim, kUpgradeSeconds);
    CloseGetItems();
  }
  Tap("TaskPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::CatchChest() {
  if (!CatchesChests() || !Shown(kChest)) {
    chestCounted_ = false;
    return;
  }
  // Between falls the chest rests below the screen, where no finger reaches it; under a
  // panel or in a mini-game it is out of sight.
  if (!Reachable(kChest)) return;
  if (!chestCounted_) {
    ++chestsSeen_;
    chestCounted_ = true;
  }
  Ledger::Scope scope(ledger_, "chest");
  if (!Tap(kChest, kPanelSeconds) || !Shown("BoxPanel")) return;
  chestCounted_ = false;
  ++chestsCaught_;
  const int plain = NumberShown("BoxPanel/Window/Count").value_or(0);
  const bool watched = WatchAd("BoxPanel/Window/AdButton");
  if (Shown("BoxPanel")) Tap("BoxPanel/Window/GetButton", kFlySeconds);
  WaitGone("BoxPanel");
  if (watched) {
    // The chest offers one resource; whichever came is the one the plain count was for.
    const LedgerAmounts got = ledger_.Pending(true);
    BookAdShare("chest",
                {got.meat > 0 ? plain : 0, got.wood > 0 ? plain : 0, got.stone > 0 ? plain : 0, 0});
  }
}

void VillageBot::Record(const std::string& what, int level, const std::vector<PurchaseCost>& held) {
  // The price is what the purchase took from the purse.
  const LedgerAmounts paid = ledger_.Pending(false);
  Purchase p{now_(), what, level, {}};
  for (PurchaseCost c : held) {
    if (c.item == "Meat")
      c.price = static_cast<int>(paid.meat);
    else if (c.item == "Wood")
      c.price = static_cast<int>(paid.wood);
    else if (c.item == "Stone")
      c.price = static_cast<int>(paid.stone);
    else
      c.price = static_cast<int>(paid.items);
    p.costs.push_back(c);
  }
  purchases_.push_back(std::move(p));
  if (!visits_.empty()) ++visits_.back().purchases;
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
    if (bought < kMaxPurchasesPerVisit && UpgradePlots()) {
      ++bought;
      any = true;
    }
    if (!any) return;
  }
}

bool VillageBot::BuyBuilding(const std::string& object, const std::string& area) {
  // The marker over a building is what tells a player its next level is affordable; it stays up
  // at the top level, where the panel says so instead.
  const std::string tip = object + "/UpgradeMarker";
  if (!Shown(tip) || lastPrice_[object + "/top"] > 0) return false;
  Go(area);
  Ledger::Scope scope(ledger_, object);
  const int before = NumberShown(object + "Info/Level").value_or(0);
  const std::vector<PurchaseCost> held = {
      {"Meat", 0, Held("Meat")}, {"Wood", 0, Held("Wood")}, {"Stone", 0, Held("Stone")}};
  if (!Tap(object, kPanelSeconds)) return false;
  if (Shown("BuildingPanel/Window/Max")) {
    lastPrice_[object + "/top"] = 1;
    Tap("BuildingPanel/Window/CloseButton", kPanelSeconds);
    return false;
  }
  Tap("BuildingPanel/Window/Detail/UpgradeButton", kUpgradeSeconds);
  Tap("BuildingPanel/Window/CloseButton", kPanelSeconds);
  const int after = NumberShown(object + "Info/Level").value_or(0);
  if (after <= before) return false;
  Record(object, after, held);
  return true;
}

bool VillageBot::BuyWorker(const std::string& object, const std::string& area) {
  // A worker shows no marker: the price its panel showed last is held against the counter, as
  // a player remembers it, and the panel's button says whether the purse pays.
  const std::string item = object == "Planter"          ? "Wheat"
                           : object == "SeekerVitality" ? "Corn"
                           : object == "Woodcutter"     ? "Wood"
                                                        : "Stone";
  auto remembered = lastPrice_.find(object);
  if (remembered != lastPrice_.end() && (remembered->second < 0 || Held(item) < remembered->second))
    return false;
  // A seeker away on an expedition is not there to be tapped.
  if (!Shown(object) || !Shown(object + "Info")) return false;
  Go(area);
  Ledger::Scope scope(ledger_, object);
  const int before = LevelShown(object).value_or(0);
  if (!Tap(object, kPanelSeconds) || !Shown("NPCDetailPanel")) return false;
  const std::string button = "NPCDetailPanel/Window/UpgradeButton";
  const std::vector<PurchaseCost> held = {{item, 0, Held(item)}};
  bool got = false;
  if (!Shown(button)) {
    lastPrice_[object] = -1;  // the top level
  } else if (Interactable(button)) {
    Tap(button, kUpgradeSeconds);
    got = LevelShown(object).value_or(0) > before;
  }
  if (Shown(button))
    lastPrice_[object] = NumberShown("NPCDetailPanel/Window/Price/Count").value_or(0);
  if (!Shown(button)) lastPrice_[object] = -1;
  Tap("NPCDetailPanel/Window/CloseButton", kPanelSeconds);
  WaitGone("NPCDetailPanel");
  if (!got) return false;
  Record(object, LevelShown(object).value_or(before + 1), held);
  return true;
}

bool VillageBot::UpgradePlots() {
  // A growing plot opens its detail panel, with the price of its next level and, for a player
  // who watches them, an advertisement instead.
  for (int i = 0; i < kPlotCount; ++i) {
    const std::string plot = fmt::format("Ground{}", i);
    if (!Shown(fmt::format("Farm/{}/ProgressBar", plot))) continue;
    auto remembered = lastPrice_.find(plot);
    // Every player who takes the tripled time away also takes a plot level for an advertisement.
    const bool byAd = options_.adRate > 0;
    if (remembered != lastPrice_.end() && remembered->second < 0) continue;
    if (!byAd && remembered != lastPrice_.end() && Held("Meat") < remembered->second) continue;
    Go("Farm");
    if (!Shown(fmt::format("Farm/{}/ProgressBar", plot))) continue;
    Ledger::Scope scope(ledger_, "plots");
    const std::vector<PurchaseCost> held = {{"Meat", 0, Held("Meat")}};
    if (!TapWorld(plot, kPanelSeconds) || Tired() || !Shown("GroundDetailPanel")) continue;
    const int before = NumberShown("GroundDetailPanel/Window/Level").value_or(0);
    const std::string upgrade = "GroundDetailPanel/Window/UpgradeButton";
    const std::string ad = "GroundDetailPanel/Window/AdUpgradeButton";
    // At the top the panel says "Max Level" and offers no upgrade.
    if (!Shown(upgrade)) {
      lastPrice_[plot] = -1;
      Tap("GroundDetailPanel/Window/CloseButton", kPanelSeconds);
      WaitGone("GroundDetailPanel");
      continue;
    }
    const int price = NumberShown(upgrade + "/Price/Count").value_or(0);
    lastPrice_[plot] = price;
    bool tried = false;
    if (byAd && WatchAd(ad)) {
      tried = true;
    } else if (Held("Meat") >= price) {
      Tap(upgrade, kUpgradeSeconds);
      tried = true;
    }
    int after = before;
    if (Shown("GroundDetailPanel")) {
      after = NumberShown("GroundDetailPanel/Window/Level").value_or(before);
      Tap("GroundDetailPanel/Window/CloseButton", kPanelSeconds);
    } else {
      // The advertisement's level closes the panel: the plot's look tells the rest.
      after = before + 1;
    }
    WaitGone("GroundDetailPanel");
    if (!tried || after <= before) continue;
    lastPrice_.erase(plot);
    Record(plot, after, held);
    return true;
  }
  return false;
}

void VillageBot::Fish() {
  if (VitalityShown("Woodcutter").value_or(0) < kFishVitality) return;
  lastFishRound_ = rounds_;
  Go("Yard");
  Ledger::Scope scope(ledger_, "fish");
  if (!Tap("FishSign", kStrikeSeconds)) return;
  WaitFor([] { return Shown("FishPanel/StartButton"); }, kFieldSeconds);
  if (Tap("FishPanel/StartButton", kFishSwimInSeconds) && !Tired()) {
    for (int strike = 0; strike < kStrikesPerGame; ++strike) {
      // A strike costs the woodcutter's vitality; the panel shows what is left.
      if (NumberShown("FishPanel/Vitality/Count").value_or(0) < kFishVitality / 4) break;
      // A press on the spear, a stroke along the water and the release, ending at a place of
      // its own each time, as a finger would.
      Drag(0.0f, -300.0f + static_cast<float>(Draw()) * 600.0f, kSpearY);
      Wait(kStrikeSeconds);
      if (Tired()) break;
    }
  }
  Tired();
  Tap("FishPanel/BackButton", kStrikeSeconds);
  WaitGone("FishPanel");
}

void VillageBot::Cook() {
  lastCookRound_ = rounds_;
  if (HeldOfType(static_cast<int>(ItemType::Food)) >= kFoodReserve) return;
  Go("Altar");
  Ledger::Scope scope(ledger_, "food");
  if (!Tap("CookingPot", kPanelSeconds) || !Shown("CookingPanel")) return;
  // A marked recipe is one the store can cook; of those the one that restores most.
  std::string pick;
  int best = -1;
  for (const FormulaData& f : EconomyContent::Get().formulas) {
    const std::string entry = "CookingPanel/Window/" + f.name;
    if (!Shown(entry + "/Point")) continue;
    const int vitality = NumberShown(entry + "/VitalityBadge/Vitality").value_or(0);
    if (vitality > best) {
      pick = f.name;
      best = vitality;
    }
  }
  if (!pick.empty() && Tap("CookingPanel/Window/" + pick, kPanelSeconds)) {
    auto portions = [this](const char* plate) {
      const int held = NumberShown(fmt::format("FormulaPanel/Window/{}/Count", plate)).value_or(0);
      const int need = NumberShown(fmt::format("FormulaPanel/Window/{}/Need", plate)).value_or(1);
      return need > 0 ? held / need : 0;
    };
    const int can = std::min(portions("ItemAPlate"), portions("ItemBPlate"));
    Tap("FormulaPanel/Window/MergeButton", 0);
    // One portion a second; the pot stops itself when the stock runs out.
    Wait(std::min(can, kPortionsPerCook) + 0.5);
    Tap("FormulaPanel/Window/CloseButton", kPanelSeconds);
  }
  if (Shown("CookingPanel")) Tap("CookingPanel/Window/CloseButton", kPanelSeconds);
}

void VillageBot::Pen() {
  Go("Pen");
  Ledger::Scope scope(ledger_, "pen");
  // A ready animal shows its marker; one tap on it collects every ready animal.
  for (Animal* animal : fv::SceneManager::FindObjectsOfType<Animal>()) {
    // The animal's ready marker, wherever its layout puts it.
    const fv::GameObject* marker = animal->harvestTip.get();
    if (!marker || !marker->activeInHierarchy()) continue;
    fv::Camera* camera = fv::Camera::main();
    if (!camera) break;
    fv::Vector3 world = animal->transform()->position();
    if (fv::Collider2D* collider = animal->gameObject()->GetComponent<fv::Collider2D>())
      world = fv::Vector3(collider->WorldShape().center);
    const fv::Vector3 screen = camera->WorldToScreenPoint(world);
    TapScreen(screen);
    Wait(kFlySeconds);
    break;
  }
  // Room in the pen: the kinds held most go in while it lasts.
  for (int placed = 0; placed < 12 && PenRoom() > 0; ++placed) {
    std::string best;
    int most = 0;
    for (const AnimalData& animal : HusbandryContent::Get().animals)
      if (Held(animal.name) > most) {
        best = animal.name;
        most = Held(animal.name);
      }
    WaitForAd();
    if (best.empty()) break;
    // An animal standing in front of the fence takes a tap there; the rest of the fence answers.
    if (!TapWorld("Pen", kPanelSeconds)) break;
    // An animal walking in front of the pen takes the tap instead.
    if (!Shown("SelectAnimalPanel")) break;
    if (!Shown("SelectAnimalPanel/Window/" + best)) {
      Tap("SelectAnimalPanel/Window/CloseButton", kPanelSeconds);
      break;
    }
    Tap("SelectAnimalPanel/Window/" + best, 0.7);
    WaitGone("SelectAnimalPanel");
    // A full pen opens the hut's panel instead.
    if (Shown("BuildingPanel")) {
      Tap("BuildingPanel/Window/CloseButton", kPanelSeconds);
      break;
    }
  }
}

int VillageBot::PenRoom() {
  // The hut's label gives the places; the animals walking in the pen fill them.
  const int places = NumberShown("PenHouseInfo/AttribValue").value_or(0);
  const int inPen = static_cast<int>(fv::SceneManager::FindObjectsOfType<Animal>().size());
  return places - inPen;
}

void VillageBot::Hunt() {
  lastHuntRound_ = rounds_;
  int held = 0;
  for (const AnimalData& animal : HusbandryContent::Get().animals) held += Held(animal.name);
  // Only for the places the pen has left, and while the seeker can throw.
  if (held >= PenRoom() || !Shown("SeekerVitality")) return;
  if (VitalityShown("SeekerVitality").value_or(0) < kHuntVitality) return;
  Go("Pen");
  Ledger::Scope scope(ledger_, "hunting");
  if (!Tap("HuntSign", kFieldSeconds)) return;
  WaitFor([] { return Shown("CaughtPanel/StartButton"); }, kFieldSeconds);
  if (Tap("CaughtPanel/StartButton", 1.6) && !Tired()) {
    for (int t = 0; t < kMaxThrowsPerHunt; ++t) {
      if (NumberShown("CaughtPanel/VitalityPlate/Vitality").value_or(0) < kThrowVitality) break;
      // The throw comes back once the last catch is in or has climbed away.
      if (!WaitFor([] { return Shown("CaughtPanel/ThrowButton"); }, kRopeSeconds * 4)) break;
      Tap("CaughtPanel/ThrowButton", 0);
      if (Tired()) break;
      // A catch on the rope shows the tug control; quick hauls bring it in before it climbs
      // away.
      WaitFor([] { return Shown("CaughtPanel/TugButton"); }, kRopeSeconds);
      for (int h = 0; h < kHaulsPerThrow && Shown("CaughtPanel/TugButton"); ++h)
        Tap("CaughtPanel/TugButton", 0.05);
    }
    Wait(kStrikeSeconds);
  }
  LeaveHunt();
}

void VillageBot::LeaveHunt() {
  // The tired seeker's panel can come up over the field at any throw: it goes first, then the
  // way back, which it covered.
  for (int i = 0; i < 3 && Shown("CaughtPanel"); ++i) {
    Tired();
    Tap("CaughtPanel/BackButton", kStrikeSeconds);
    WaitGone("CaughtPanel");
  }
}

void VillageBot::Offer() {
  // The icon of a running blessing is on the main screen; the altar rests until it ends.
  if (Shown("MainPanel/BlessIcon")) return;
  Go("Altar");
  Ledger::Scope scope(ledger_, "altar");
  if (!Tap("Altar", 0.7) || !Shown("SacrificePanel")) return;
  // An advertisement pays the demand as well as the resources do, and costs nothing; one that
  // was skipped or never came leaves the demand to pay.
  WatchAd("SacrificePanel/Window/Detail/AdButton");
  if (Shown("SacrificePanel") && !Shown("MainPanel/BlessIcon") &&
      Interactable("SacrificePanel/Window/Detail/ConfirmButton"))
    Tap("SacrificePanel/Window/Detail/ConfirmButton", 0.3);
  if (Shown("SacrificePanel") && !Shown("MainPanel/BlessIcon"))
    Tap("SacrificePanel/Window/CloseButton", kPanelSeconds);
  // The ritual's fire and zoom, under a shade that keeps taps off the screen.
  Wait(3.5);
  WaitGone("MainPanel/Warning");
  ClearScreen();
}

void VillageBot::Refresh(const std::string& worker, const std::string& area) {
  // A tired worker the player relies on gets a dish, or an advertisement's vitality when the
  // store has none.
  if (!Shown(worker) || VitalityShown(worker).value_or(kHungryVitality) >= kHungryVitality) return;
  Go(area);
  Ledger::Scope scope(ledger_, "feeding");
  if (!Tap(worker, kPanelSeconds) || !Shown("NPCDetailPanel")) return;
  FeedOpenWorker();
  if (Shown("NPCDetailPanel")) {
    const int now = NumberShown("NPCDetailPanel/Window/NowVitality").value_or(0);
    if (now < kHungryVitality) WatchAd("NPCDetailPanel/Window/Actions/AdButton");
  }
  if (Shown("NPCDetailPanel")) Tap("NPCDetailPanel/Window/CloseButton", kPanelSeconds);
  WaitGone("NPCDetailPanel");
}

void VillageBot::FeedOpenWorker() {
  if (HeldOfType(static_cast<int>(ItemType::Food)) <= 0) return;
  if (!Tap("NPCDetailPanel/Window/Actions/FoodButton", kPanelSeconds) || !Shown("SelectFoodPanel"))
    return;
  // Dishes one after another until the worker is near full: the panel's old stamina is the
  // worker's maximum.
  const int most = NumberShown("NPCDetailPanel/Window/OldStamina").value_or(100);
  for (int served = 0; served < 10; ++served) {
    const int now = NumberShown("NPCDetailPanel/Window/NowVitality").value_or(most);
    std::string pick;
    int best = 0;
    for (const FormulaData& f : EconomyContent::Get().formulas) {
      const std::string entry = "SelectFoodPanel/Window/" + f.name;
      if (!Shown(entry) || NumberShown(entry + "/CountPlate/Count").value_or(0) <= 0) continue;
      const int vitality = NumberShown(entry + "/VitalityBadge/Vitality").value_or(0);
      // The dish that fills the gap best without wasting much.
      if (vitality > best && (best == 0 || now + vitality <= most)) {
        pick = f.name;
        best = vitality;
      }
    }
    if (pick.empty() || now + best / 2 > most) break;
    Tap("SelectFoodPanel/Window/" + pick, 0.3);
  }
  Tap("SelectFoodPanel/Window/CloseButton", kPanelSeconds);
  WaitGone("SelectFoodPanel");
}

}  // namespace flint
