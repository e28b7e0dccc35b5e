#pragma once
// The village a new player has in front of them: a new game on an empty data folder, its
// story read and its tutorial followed by the simulator's bot, which acts only through taps on
// what the screen shows. Nothing is written to the store, so the workers work with the vitality
// they have, the tutorial's plot grows, the altar waits, its animal lives in the pen and the
// storages fill, as play leaves them. Include it in one source of a benchmark program.

#include <string>
#include <string_view>

#include "GameReady.h"
#include "platform/app/GameSession.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "sim/BotPolicy.h"
#include "sim/VillageBot.h"

namespace bench {

// The bar's five areas in its order: the name of each button after "Nav", and what the area is.
struct Area {
  const char* button;
  const char* name;
};
inline constexpr Area kAreas[] = {{"NavAltar", "altar"},
                                  {"NavPen", "pen"},
                                  {"NavFarm", "farm"},
                                  {"NavSeeker", "forest"},
                                  {"NavYard", "yard"}};
inline constexpr int kAreaCount = 5;

// Seconds after a tap on the bar before an area counts as left alone: the camera's move and the
// button's own animation are over.
constexpr double kArriveSeconds = 2.0;

inline fv::AppOptions FreshOptions(const std::string& folder, int width, int height,
                                   bool headless) {
  fv::AppOptions o;
  o.headless = headless;
  o.dataDir = folder;
  o.clock = "2026-12-22T09:00:00";
  o.culture = "en-US";
  o.width = width;
  o.height = height;
  o.seed = 1;
  return o;
}

// A session on a new game, played past its tutorial.
class FreshVillage {
 public:
  FreshVillage(const std::string& folder, int width, int height, bool headless)
      : session_(FreshOptions(folder, width, height, headless)), runner_(session_) {
    if (!bench::GameReady(&error_) || !session_.Boot(&error_) ||
        !session_.LoadScene(session_.startScene(), &error_))
      return;
    // Minutes of play that nobody watches: a window draws nothing meanwhile.
    const bool drawing = fv::RenderSystem::drawEnabled();
    fv::RenderSystem::SetDrawEnabled(false);
    flint::VillageBot bot(runner_, flint::BotPolicy::Casual, 1, [] { return 0.0; });
    bot.PlayFirstMinutes();
    fv::RenderSystem::SetDrawEnabled(drawing);
    if (bot.missedTaps() > 0) {
      error_ = "the bot missed " + std::to_string(bot.missedTaps()) + " taps in the tutorial";
      return;
    }
    ok_ = true;
  }
  ~FreshVillage() { session_.Shutdown(); }
  FreshVillage(const FreshVillage&) = delete;
  FreshVillage& operator=(const FreshVillage&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  fv::GameSession& session() { return session_; }

  // Taps the bar's button of area `index` (0 … 4) as a finger would and plays until the camera
  // has arrived. In the yard a player passing by empties both storages, as the bot does, so
  // they fill again while the yard is left alone.
  bool GoTo(int index) {
    fv::Scenario script;
    std::string text = std::string("tap ") + kAreas[index].button + "\nwait " +
                       std::to_string(kArriveSeconds) + "\n";
    if (std::string_view(kAreas[index].name) == "yard")
      text += "try-tap WoodStorage\ntry-tap StoneStorage\nwait 1\n";
    if (!fv::Scenario::Parse(text, script, &error_) || runner_.Run(script, &error_) != 0) {
      error_ = std::string("moving to the ") + kAreas[index].name + ": " + error_;
      return false;
    }
    return true;
  }

 private:
  fv::GameSession session_;
  fv::ScenarioRunner runner_;
  std::string error_;
  bool ok_ = false;
};

}  // namespace bench
