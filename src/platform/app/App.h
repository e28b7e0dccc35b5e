#pragma once
// The program: command line, start-up, then a window, a scenario or a listing.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/ScenarioHost.h"
#include "platform/core/Math.h"
#include "platform/store/KeyValueStore.h"

namespace fv {

class GameObject;

// What `flintvale simulate` needs from the game: the bot and its tables are the game's, and the
// engine only starts the session and hands it over for a scenario runner to drive.
struct SimulationHooks {
  // Names --policy accepts; the first is the default.
  std::vector<std::string> policies;
  // The scene a new player starts in.
  std::string startScene;
  // Plays the run on the started game; 0 done, 1 the game broke one of its rules, with the
  // reason in `error`.
  std::function<int(const AppOptions& options, ScenarioHost& host, std::string* error)> run;
  // Plays several runs (seeds, policies, a sweep, a comparison) as processes of their own and
  // gathers their tables; the exit code of the whole batch. Runs instead of a session.
  std::function<int(const AppOptions& options)> runBatch;
};

// A command the game adds beside `store` (`flintvale NAME [--data-dir DIR] [--culture NAME]`).
// It runs once the content has loaded, on the data folder's store and the chosen culture; a
// folder without a saved game reads as an empty store and is not created.
struct GameCommand {
  std::string name;
  std::string help;
  // The exit code; `out` is what the caller reads, `err` says what went wrong.
  std::function<int(std::ostream& out, std::ostream& err)> run;
};

// What the game adds to the start-up. The App knows nothing of the game; these run only when
// a game is about to start, so `--help` and `store` work on a tree whose content is broken.
struct StartupHooks {
  // Reads and checks the game's content; false with every fault appended to `errors`.
  std::function<bool(std::vector<std::string>& errors)> checkContent;
  // Appends every rule of the game that the running scene breaks (a negative count, a value
  // out of its range), for a scenario's expect-invariants.
  std::function<void(std::vector<std::string>& problems)> checkInvariants;
  // The world object a press at this world point reaches, as the game's own tap handling picks
  // it (the one drawn in front), so a scenario's tap fails where a finger would hit another;
  // unset, the collider physics finds first.
  std::function<GameObject*(Vector2 world)> worldPressTarget;
  // A tally of what a scenario's play reaches (the areas shown, the panels opened), for random
  // play that must prove it went everywhere: `observeReach` looks at the game after each frame
  // of a scenario run (never in a player's game), `reached` gives the tally so far.
  std::function<void()> observeReach;
  std::function<std::vector<ReachedKind>()> reached;
  // Says why a value cannot be stored under its key (a record past the bounds its module reads
  // it within), or nothing; `save import` refuses a file with any such value. Runs once the
  // content has loaded.
  std::function<std::optional<std::string>(const StoreEntry& entry)> checkStoredValue;
  SimulationHooks simulation;
  std::vector<GameCommand> commands;
  // The desktop window's title: the game's name.
  std::string windowTitle;
};

// Entry point of the flintvale executable. Scenes must be registered before Run.
class App {
 public:
  // Exit codes: 0 done, 1 a scenario command failed (or `store get` found nothing), 2 the
  // command line, the content or the start-up was wrong (nothing was written).
  static int Run(int argc, const char* const* argv, const StartupHooks& hooks = {});
};

}  // namespace fv
