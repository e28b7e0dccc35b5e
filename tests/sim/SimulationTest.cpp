#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
