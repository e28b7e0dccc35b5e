#pragma once
// One run of the game inside the process: its start-up after the command line, its scene, and
// what scenarios do to it (store writes, taps, restarts, screenshots).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/SaveFile.h"
#include "platform/app/ScenarioHost.h"
#include "platform/store/DataFolderLock.h"

namespace fv {

class GameObject;
class SqliteStore;

// Holds what a start-up opened so a restart can close and reopen it in the same order.
class GameSession : public ScenarioHost {
 public:
  // Exit code of a start-up that failed: the message says what to do.
  static constexpr int kStartFailedExitCode = 2;

  explicit GameSession(AppOptions options);
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Data folder, log file, store, culture, fonts, graphics, audio and the engine passes, in
  // that order. False with a one-line `error` when the game cannot start.
  bool Boot(std::string* error);
  // Loads `scene` (the start scene for restarts).
  bool LoadScene(const std::string& scene, std::string* error);
  // Closes the store, graphics and audio again.
  void Shutdown();
  // Puts a checked save in place of this game's store, as `flintvale save import` does while
  // no game runs: the game quits as at a restart, the store it replaces goes to backups/ (its
  // file name in `kept`), and the game starts again on the imported keys, in this culture.
  // False with the reason when the new store could not be put in place; the game then starts
  // again on the store it had, unchanged.
  bool ImportSave(SaveFile file, std::string* kept, std::string* error);

  // The game's own rules for expect-invariants, on top of the store's records parsing.
  void SetInvariantCheck(std::function<void(std::vector<std::string>&)> check) {
    invariantCheck_ = std::move(check);
  }

  // How the game picks the world object a press reaches (see StartupHooks::worldPressTarget).
  void SetWorldPressTarget(std::function<GameObject*(Vector2 world)> pick) {
    worldPressTarget_ = std::move(pick);
  }

  // The tally of what a scenario's play reaches (see StartupHooks::observeReach); the
  // observer runs after every frame of a scenario run only.
  void SetReach(std::function<void()> observe, std::function<std::vector<ReachedKind>()> report) {
    observeReach_ = std::move(observe);
    reached_ = std::move(report);
  }

  // The window's title; set before Boot.
  void SetWindowTitle(std::string title) { windowTitle_ = std::move(title); }

  const std::string& dataFolder() const { return dataFolder_; }
  const std::string& startScene() const { return startScene_; }

  // ScenarioHost
  void RunFrames(double seconds) override;
  void RunFrame() override;
  std::optional<StoredValue> StoreRead(const std::string& key) override;
  bool StoreWriteInt(const std::string& key, int32_t value, std::string* error) override;
  bool StoreWriteText(const std::string& key, const std::string& value,
                      std::string* error) override;
  bool StoreDelete(const std::string& key, std::string* error) override;
  bool Restart(double clockSeconds, std::string* error) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  bool ScreenPointOf(const std::string& name, Vector2* screen, std::string* error) override;
  bool TextOf(const std::string& name, std::string* text, std::string* error) override;
  std::optional<std::vector<std::string>> SoundsPlayed() override;
  std::optional<int> VibrationsPlayed() override;
  bool CheckInvariants(std::string* error) override;
  std::vector<ReachedKind> Reached() override {
    return reached_ ? reached_() : std::vector<ReachedKind>{};
  }

 private:
  bool OpenStore(std::string* error);
  // A copy of the store into backups/, at each start and every ten minutes of play.
  void TakeBackup();
  void CloseStore();
  // Frame passes of the engine modules; again after a restart, whose engine reset forgot them.
  void InstallPasses();

  AppOptions options_;
  std::string dataFolder_;
  // Held from the start to the shutdown, restarts included: the folder is this game's.
  std::unique_ptr<DataFolderLock> lock_;
  // The store on disk under the Store's retrying wrapper, for backups; owned by Store.
  SqliteStore* disk_ = nullptr;
  double sinceBackup_ = 0;
  std::string startScene_;
  bool graphicsOpen_ = false;
  bool audioOpen_ = false;
  std::function<void(std::vector<std::string>&)> invariantCheck_;
  std::function<GameObject*(Vector2)> worldPressTarget_;
  std::function<void()> observeReach_;
  std::function<std::vector<ReachedKind>()> reached_;
  std::string windowTitle_;
};

}  // namespace fv
