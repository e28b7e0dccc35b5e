#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "scenes/GameContent.h"
#include "scenes/GameInvariants.h"
#include "sim/Simulation.h"
#include "sim/SimulationBatch.h"

namespace fs = std::filesystem;

namespace {

using Table = std::vector<std::map<std::string, std::string>>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Table ReadCsv(const fs::path& path) {
  std::istringstream in(ReadFile(path));
  auto split = [](const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    // An empty last cell leaves only its comma.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
  };
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = split(line);
  Table rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line);
    EXPECT_EQ(cells.size(), header.size()) << path << ": " << line;
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
  }
  return rows;
}

class SimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flint::RegisterGameScenes();
    // The process id keeps checkouts that run the suite at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("fv-sim-" + std::to_string(getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Simulate(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), {"flintvale", "simulate", "--no-plots"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    fv::StartupHooks hooks;
    hooks.checkContent = flint::LoadGameContent;
    hooks.checkInvariants = flint::GameInvariants::Check;
    hooks.simulation = flint::Simulation::Hooks();
    ::testing::internal::CaptureStderr();
    const int code = fv::App::Run(static_cast<int>(argv.size()), argv.data(), hooks);
    const std::string captured = ::testing::internal::GetCapturedStderr();
    if (err) *err = captured;
    return code;
  }

  fs::path dir;
};

// The rules a run must keep whatever the bot did: the tutorial finished, a row for each minute,
// counts at zero or above, levels that only rise, and each bought level within the purse the moment
// it was bought.
void ExpectVillageRules(const fs::path& out, size_t minutes) {
  // The bot starts as a new player does, through the story and the whole tutorial.
  EXPECT_EQ(ReadFile(out / "missed-taps.txt").find("tutorial"), std::string::npos)
      << ReadFile(out / "missed-taps.txt");
  const Table rows = ReadCsv(out / "progress.csv");
  ASSERT_EQ(rows.size(), minutes + 1) << "a row for each minute from 0";
  const std::vector<std::string> levels = {"FarmHouse",          "YardHouse",       "PenHouse",
                                           "PlanterLevel",       "WoodcutterLevel", "MinerLevel",
                                           "SeekerVitalityLevel"};
  for (size_t m = 0; m < rows.size(); ++m) {
    EXPECT_EQ(rows[m].at("minute"), std::to_string(m));
    for (const auto& [column, value] : rows[m])
      EXPECT_FALSE(value.starts_with('-') && column != "blessing")
          << column << " is " << value << " at minute " << m;
    if (m == 0) continue;
    for (const std::string& level : levels)
      EXPECT_GE(std::stoi(rows[m].at(level)), std::stoi(rows[m - 1].at(level)))
          << level << " fell at minute " << m;
  }
  EXPECT_GT(std::stoi(rows.back().at("FarmHouse")), 1) << "a buying player opens a second plot";

  const Table bought = ReadCsv(out / "purchases.csv");
  EXPECT_FALSE(bought.empty());
  for (const auto& p : bought)
    EXPECT_LE(std::stoi(p.at("price")), std::stoi(p.at("held")))
        << p.at("what") << " level " << p.at("level") << " cost more " << p.at("item")
        << " than was held";
}

// Two game hours of each player that buys keep the village's rules; the active one, which
// fishes, hunts, cooks, offers and watches ads, plays the same game again from the same seed.
TEST_F(SimulationTest, TwoHoursKeepTheRulesAndReplayFromTheSeed) {
  std::string err;
  ASSERT_EQ(Simulate({"--hours", "2", "--policy", "casual", "--seed", "7", "--out",
                      (dir / "casual").string()},
                     &err),
            0)
      << err;
  ExpectVillageRules(dir / "casual", 120);

  for (const char* run : {"a", "b"})
    ASSERT_EQ(Simulate({"--hours", "2", "--policy", "active", "--seed", "7", "--out",
                        (dir / run).string()},
                       &err),
              0)
        << err;
  ExpectVillageRules(dir / "a", 120);
  EXPECT_EQ(ReadFile(dir / "a" / "progress.csv"), ReadFile(dir / "b" / "progress.csv"));
  EXPECT_EQ(ReadFile(dir / "a" / "purchases.csv"), ReadFile(dir / "b" / "purchases.csv"));
}

// Ctrl-C stops a run where it is: the rows played so far stay, a note says they are partial, and
// the exit is 130. It once went on "playing" the rest of the hours without frames, in a moment,
// with hundreds of missed taps and a full-length table.
TEST_F(SimulationTest, CtrlCStopsTheRunAndKeepsItsRowsMarkedPartial) {
  const fs::path out = dir / "stopped";
  std::thread interrupt([&] {
    std::error_code ec;
    const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < give &&
           !(fs::exists(out / "progress.csv", ec) && fs::file_size(out / "progress.csv", ec) > 0))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(getpid(), SIGINT);
  });
  std::string err;
  const int code = Simulate({"--hours", "48", "--out", out.string()}, &err);
  interrupt.join();
  EXPECT_EQ(code, 130) << err;
  EXPECT_NE(err.find("stopped by signal 2"), std::string::npos) << err;
  EXPECT_NE(ReadFile(out / "partial.txt").find("stopped by a signal at game minute"),
            std::string::npos);
  const Table rows = ReadCsv(out / "progress.csv");
  EXPECT_GT(rows.size(), 0u);
  EXPECT_LT(rows.size(), 48u * 60u) << "the hours not played are not written";
  int missed = 0;
  std::istringstream reasons(ReadFile(out / "missed-taps.txt"));
  for (std::string line; std::getline(reasons, line);) missed += std::stoi(line);
  EXPECT_LE(missed, 5) << "no taps on a game that had quit";
}

// A run starts from a fresh village, but never clears a folder it did not make itself.
TEST_F(SimulationTest, RefusesBadRequestsAndForeignFolders) {
  const fs::path foreign = dir / "mine";
  fs::create_directories(foreign / "data");
  std::ofstream(foreign / "data" / "keep.txt") << "mine";
  const std::vector<std::vector<std::string>> bad = {
      {"--policy", "casual"},
      {"--hours", "0"},
      {"--hours", "nan"},
      {"--hours", "1", "--policy", "lazy"},
      {"--hours", "1", "--data-dir", (dir / "x").string()},
      {"--hours", "1", "--out", foreign.string()},
  };
  for (const auto& args : bad) {
    std::string err;
    EXPECT_EQ(Simulate(args, &err), 2) << args[0] << " " << args.back();
    EXPECT_NE(err.find("flintvale: "), std::string::npos) << err;
  }
  EXPECT_EQ(ReadFile(foreign / "data" / "keep.txt"), "mine");

  // An earlier run's folder is the simulator's own: a rerun starts over in it.
  const fs::path again = dir / "again";
  ASSERT_EQ(Simulate({"--hours", "0.1", "--policy", "idle", "--out", again.string()}), 0);
  ASSERT_EQ(Simulate({"--hours", "0.1", "--policy", "idle", "--out", again.string()}), 0);
  EXPECT_EQ(ReadCsv(again / "progress.csv").size(), 7u);
}

}  // namespace

namespace {

// Minutes of a run's table the game spent closed.
size_t ClosedMinutes(const Table& rows) {
  size_t closed = 0;
  for (const auto& r : rows) closed += r.at("open") == "0";
  return closed;
}

int64_t Booked(const std::map<std::string, std::string>& row, const std::string& prefix) {
  int64_t sum = 0;
  for (const char* kind : {"meat", "wood", "stone", "items"})
    sum += std::stoll(row.at(prefix + "." + kind));
  return sum;
}

// A player who keeps the game open goes to bed at eleven with the game closed, and the morning's
// welcome back pays for the night; nothing it played was left open behind it.
TEST_F(SimulationTest, TheActivePlayerSleepsWithTheGameClosedAndIsPaidForTheNight) {
  std::string err;
  const fs::path out = dir / "active";
  ASSERT_EQ(Simulate({"--hours", "9", "--policy", "active", "--clock", "2026-12-22T22:40:00",
                      "--out", out.string()},
                     &err),
            0)
      << err;
  const Table rows = ReadCsv(out / "progress.csv");
  // From 23:00 to 07:00, less the minutes the loading screen takes.
  EXPECT_GE(ClosedMinutes(rows), 470u);
  EXPECT_LE(ClosedMinutes(rows), 481u);
  EXPECT_EQ(rows[30].at("open"), "0") << "asleep at 23:10";
  EXPECT_EQ(rows[520].at("open"), "1") << "up again at 07:20";
  EXPECT_EQ(Booked(rows[470], "in.offline"), 0) << "nothing paid before the morning";
  EXPECT_GT(Booked(rows.back(), "in.offline"), 0) << "the night paid on waking";
  // Playing everything: the hunt stocks the pen, whose animals then pay their meat.
  EXPECT_GT(Booked(rows.back(), "in.hunting"), 0);
  EXPECT_GT(std::stoll(rows.back().at("in.pen.meat")), 0);
  EXPECT_GT(Booked(rows.back(), "in.fish"), 0);
  const std::string missed = ReadFile(out / "missed-taps.txt");
  for (const char* panel : {"CaughtPanel", "FishPanel", "OfflinePanel"})
    EXPECT_EQ(missed.find(std::string(panel) + " was still open"), std::string::npos) << missed;
}

// A player who looks in every few hours collects, sows and buys each time.
TEST_F(SimulationTest, TheIdlePlayerComesBackEveryFewHoursSowsAndBuys) {
  std::string err;
  const fs::path out = dir / "idle";
  ASSERT_EQ(Simulate({"--hours", "13", "--policy", "idle", "--out", out.string()}, &err), 0) << err;
  const Table rows = ReadCsv(out / "progress.csv");
  // Three visits of a minute or two, five to seven hours apart.
  EXPECT_GE(ClosedMinutes(rows), 13 * 60u - 15);
  const Table bought = ReadCsv(out / "purchases.csv");
  EXPECT_FALSE(bought.empty());
  EXPECT_GT(Booked(rows.back(), "out.sowing"), 0) << "free plots were sown";
  EXPECT_GT(Booked(rows.back(), "in.offline"), 0);
}

// A casual visit lasts long enough for a chest to fall, and the player catches it; with ads
// skipped or declined the welcome back is still collected and never left on the screen.
TEST_F(SimulationTest, CasualVisitsCatchTheirChestAndCollectWhateverTheAds) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool adsPay;
  };
  const Case cases[] = {
      {"every ad watched", {}, true},
      {"ads skipped", {"--ads", "skip"}, false},
      {"ads declined", {"--ad-rate", "0"}, false},
  };
  for (const Case& c : cases) {
    std::string err;
    const fs::path out = dir / c.what;
    std::vector<std::string> args = {"--hours", "3", "--policy", "casual", "--out", out.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Simulate(args, &err), 0) << c.what << ": " << err;
    const Table rows = ReadCsv(out / "progress.csv");
    const Table summary = ReadCsv(out / "summary.csv");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_GT(std::stoi(summary[0].at("chestsCaught")), 1) << c.what;
    EXPECT_GT(Booked(rows.back(), "in.chest"), 0) << c.what;
    EXPECT_GT(Booked(rows.back(), "in.offline"), 0) << c.what;
    EXPECT_EQ(Booked(rows.back(), "in.ads") > 0, c.adsPay) << c.what;
    EXPECT_EQ(ReadFile(out / "missed-taps.txt").find("OfflinePanel was still open"),
              std::string::npos)
        << c.what << ": " << ReadFile(out / "missed-taps.txt");
  }
}

// A content folder of the designer's own is checked at start like the shipped one; a sweep
// writes a content copy and a row per value, and a comparison plays both folders side by side.
TEST_F(SimulationTest, DesignerRunsOnOtherContentSweepsAndComparisons) {
  const fs::path shipped = fs::path(FLINTVALE_SOURCE_DIR) / "content";
  const fs::path mine = dir / "mine";
  fs::create_directories(dir);
  fs::copy(shipped, mine, fs::copy_options::recursive);
  std::string why;
  ASSERT_TRUE(flint::SimulationBatch::SetContentValue(mine, "buildings.FarmHouse.needMeat",
                                                      "\"lots\"", &why))
      << why;
  std::string err;
  EXPECT_EQ(
      Simulate({"--hours", "0.5", "--content", mine.string(), "--out", (dir / "bad").string()},
               &err),
      2);
  EXPECT_NE(err.find("buildings.json: buildings[0].needMeat"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "bad" / "progress.csv")) << "nothing ran";

  auto run = [&](const std::string& args) {
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                FLINTVALE_GAME + "' simulate --no-plots --jobs 2 " + args + " > '" +
                                (dir / "batch.log").string() + "' 2>&1";
    return std::system(command.c_str());
  };
  ASSERT_TRUE(
      flint::SimulationBatch::SetContentValue(mine, "buildings.FarmHouse.needMeat", "60", &why));
  const fs::path sweep = dir / "sweep";
  ASSERT_EQ(run("--hours 0.5 --policy casual --seeds 1-2 --sweep buildings.FarmHouse.needMeat=20,"
                "5000 --out '" +
                sweep.string() + "'"),
            0)
      << ReadFile(dir / "batch.log");
  const Table swept = ReadCsv(sweep / "sweep.csv");
  ASSERT_EQ(swept.size(), 2u);
  EXPECT_EQ(swept[0].at("buildings.FarmHouse.needMeat"), "20");
  EXPECT_EQ(swept[1].at("runs"), "2");
  EXPECT_NE(
      ReadFile(sweep / "sweep" / "buildings.FarmHouse.needMeat=5000" / "content" / "buildings.json")
          .find("\"needMeat\": 5000"),
      std::string::npos);
  EXPECT_EQ(ReadCsv(sweep / "summary.csv").size(), 4u) << "a row a run";

  const fs::path compare = dir / "compare";
  ASSERT_EQ(run("--hours 0.5 --policy casual,idle --out '" + compare.string() + "' compare '" +
                shipped.string() + "' '" + mine.string() + "'"),
            0)
      << ReadFile(dir / "batch.log");
  const Table table = ReadCsv(compare / "compare.csv");
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table[0].count("content"), 1u) << "the shipped folder's column";
  EXPECT_EQ(table[0].count("mine"), 1u);
  EXPECT_TRUE(fs::exists(compare / "mine" / "idle-seed1" / "progress.csv"));
}

// A sweep's key names one value of one file; anything else says what is wrong.
TEST_F(SimulationTest, SweepKeysNameOneContentValue) {
  const fs::path mine = dir / "keys";
  fs::create_directories(dir);
  fs::copy(fs::path(FLINTVALE_SOURCE_DIR) / "content", mine, fs::copy_options::recursive);
  struct Case {
    const char* key;
    const char* value;
    const char* problem;  // empty: accepted
  };
  const Case cases[] = {
      {"buildings.FarmHouse.needMeat", "70", ""},
      {"buildings.buildings.1.maxLevel", "12", ""},
      {"workers.Woodcutter.upgradeCoef", "1.5", ""},
      {"checkin.days.27.rewardItem", "Wood", ""},
      {"buildings.FarmHouse.nope", "1", "has no field nope"},
      {"buildings.Castle.needMeat", "1", "has no element Castle"},
      {"buildings.FarmHouse", "1", "is a record, not a value"},
      {"nothere.x", "1", "there is no"},
      {"buildings", "1", "a key is FILE.FIELD"},
  };
  for (const Case& c : cases) {
    std::string why;
    const bool ok = flint::SimulationBatch::SetContentValue(mine, c.key, c.value, &why);
    EXPECT_EQ(ok, std::string(c.problem).empty()) << c.key << ": " << why;
    if (!ok) {
      EXPECT_NE(why.find(c.problem), std::string::npos) << c.key << ": " << why;
    }
  }
  const std::string buildings = ReadFile(mine / "buildings.json");
  EXPECT_NE(buildings.find("\"needMeat\": 70"), std::string::npos);
  EXPECT_NE(ReadFile(mine / "workers.json").find("1.5"), std::string::npos);
}

}  // namespace
