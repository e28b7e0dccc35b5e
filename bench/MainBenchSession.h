#pragma once
// The Main scene as the benchmarks of the whole game play it: the start-up the game binary
// uses, headless, with the tutorial done and resources given. Include it in one source of a
// benchmark program.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchGates.h"
#include "GameReady.h"
#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace bench {

// Seconds played before measuring: the curtains open, the first countdowns start and the pools
// and caches reach their working size.
constexpr double kWarmUpSeconds = 5.0;
constexpr int kDrawWidthPixels = 540;
constexpr int kDrawHeightPixels = 960;

// What a player past the tutorial has: enough of everything that no module stalls for lack of
// it.
constexpr int32_t kGivenResources = 5000;
inline const char* const kGivenItems[] = {"Wood", "Stone", "Meat", "Fish", "WheatSeed", "CornSeed"};

// A fresh data folder of this run's own, so no run starts from what the last one saved and two
// runs at once do not share one.
inline std::string BenchFolder() {
  return OwnFolder("main");
}

inline fv::AppOptions MainOptions(const std::string& folder, int width = kDrawWidthPixels,
                                  int height = kDrawHeightPixels) {
  fv::AppOptions o;
  o.headless = true;
  o.dataDir = folder;
  o.scene = "Main";
  o.clock = "2026-12-22T09:00:00";
  o.width = width;
  o.height = height;
  o.seed = 7;
  return o;
}

// A session in Main with the tutorial done and resources given, played past its start; `play`
// then sets a module going before the measurement.
class MainSession {
 public:
  explicit MainSession(benchmark::State& state, const std::function<void()>& play = nullptr,
                       int width = kDrawWidthPixels, int height = kDrawHeightPixels)
      : session_(MainOptions(BenchFolder(), width, height)) {
    std::string error;
    if (!bench::GameReady(&error) || !session_.Boot(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    fv::Store::SetInt("Guide", 1);
    for (const char* item : kGivenItems) fv::Store::SetInt(item, kGivenResources);
    if (!session_.LoadScene("Main", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    fv::HeadlessDriver::Run(kWarmUpSeconds);
    if (play) play();
    ok_ = true;
  }
  ~MainSession() { session_.Shutdown(); }
  MainSession(const MainSession&) = delete;
  MainSession& operator=(const MainSession&) = delete;

  bool ok() const { return ok_; }
  fv::GameSession& session() { return session_; }

 private:
  fv::GameSession session_;
  bool ok_ = false;
};

}  // namespace bench
