#include "platform/app/GameSession.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>

#include "platform/ads/AdSettings.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/SaveImport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/haptics/Vibration.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/DataFolder.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/store/StoreBackups.h"
#include "platform/text/TextRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fv {

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  Shutdown();
}

bool GameSession::Boot(std::string* error) {
  // The start scene is checked first: a typo must not leave a data folder behind.
  startScene_ = options_.scene;
  // A game opens on its loading scene when it has one, which loads its main scene itself.
  if (startScene_.empty())
    startScene_ = SceneManager::IsRegistered("Loading") ? "Loading"
                  : SceneManager::IsRegistered("Main")  ? "Main"
                                                        : "Demo";
  if (!SceneManager::IsRegistered(startScene_)) {
    *error = fmt::format("no scene named {}; the scenes are {}", startScene_,
                         fmt::join(SceneManager::RegisteredNames(), ", "));
    return false;
  }

  dataFolder_ = DataFolder::Resolve(
      options_.dataDir.empty() ? std::nullopt : std::optional<std::string>(options_.dataDir));
  if (auto problem = DataFolder::Create(dataFolder_)) {
    *error = *problem;
    dataFolder_.clear();
    return false;
  }
  DataFolderLock::Result locked = DataFolderLock::Acquire(dataFolder_);
  if (locked.inUse) {
    *error = locked.error;
    dataFolder_.clear();
    return false;
  }
  lock_ = std::move(locked.lock);
  Log::OpenFile(dataFolder_);
  if (!lock_) Log::Warn("{}; another game on this folder would not be stopped", locked.error);
  if (!OpenStore(error)) return false;

  Culture::Set(options_.culture.empty() ? Culture::FromEnvironment() : options_.culture);
  if (!options_.clock.empty()) {
    if (auto start = DateTime::ParseIso(options_.clock)) Clock::SetNow(*start);
  } else if (options_.headless) {
    // Headless time is virtual from the first frame, so a run does not depend on how fast the
    // machine is.
    Clock::SetNow(Clock::Now());
  }
  if (options_.seed) Random::Seed(*options_.seed);
  // The command line checked the mode, so it parses; the network is made on first use.
  AdSettings::Set(AdSettings::Parse(options_.ads, options_.headless).value_or(AdSettings{}));

  if (std::string problem; !TextRenderer::Init(&problem)) {
    *error = problem;
    return false;
  }

  const bool drawn = options_.headless
                         ? Graphics::InitHeadless(options_.width, options_.height)
                         : Graphics::InitWindow(options_.width, options_.height, windowTitle_);
  if (!drawn) {
    *error =
        options_.headless
            ? fmt::format("cannot start the off-screen renderer: {}", SDL_GetError())
            : fmt::format(
                  "cannot open a window: {}; is a display available? --headless runs without one",
                  SDL_GetError());
    return false;
  }
  graphicsOpen_ = true;

  Audio::Init();  // no device: one warning and a silent game
  audioOpen_ = true;

  InstallPasses();
  return true;
}

void GameSession::InstallPasses() {
  // Order matters within a phase: the interface sees a press before the world does, so a tap
  // on a button never also reaches the collider behind it.
  TweenService::Install();
  RenderSystem::Install();
  RenderSystem::SetBatterySaver(options_.batterySaver ||
                                Store::GetInt(RenderSystem::kBatterySaverKey, 0) != 0);
  EventSystem::Install();
  Physics2D::Install();
  Physics2D::SetPointerBlocked([] { return EventSystem::PointerConsumedThisFrame(); });
  // Play time, not wall time, paces the retries of refused writes, so a paused game does not
  // hammer a full disk and a headless run retries as a played one would.
  Engine::SetHook(FramePhase::Input, "store-retry", [this] {
    Store::Tick(Time::unscaledDeltaTime());
    sinceBackup_ += Time::unscaledDeltaTime();
    if (sinceBackup_ >= StoreBackups::kPeriodSeconds) {
      sinceBackup_ = 0;
      TakeBackup();
    }
  });
  // Only a scenario's play is tallied: a player's game never pays for looking.
  if (observeReach_ && options_.headless && !options_.script.empty())
    Engine::SetHook(FramePhase::Visibility, "scenario-reach", observeReach_);
  // A fixed wall clock moves with the frames: exactly 1/60 s each headless, real time in a
  // window started with --clock.
  std::function<void(double)> advance;
  if (Clock::IsFixed()) advance = [](double seconds) { Clock::Advance(seconds); };
  if (options_.headless)
    HeadlessDriver::Install(std::move(advance));
  else
    Engine::SetClockHook(std::move(advance));
}

bool GameSession::OpenStore(std::string* error) {
  SqliteOpenResult opened = SqliteStore::Open(dataFolder_);
  if (!opened) {
    *error = opened.error;
    return false;
  }
  Store::SetRestoredBackup(
      opened.restoredFrom.empty() ? std::string() : StoreBackups::TimeOf(opened.restoredFrom),
      opened.wasEmpty);
  if (!opened.movedAside.empty() && opened.restoredFrom.empty() && !opened.wasEmpty)
    Log::Warn("the saved game was damaged and was moved to {}; starting afresh", opened.movedAside);
  // Every start leaves a copy, so a store damaged later loses at most one session.
  disk_ = opened.store.get();
  sinceBackup_ = 0;
  TakeBackup();
  Store::Use(std::move(opened.store));
  return true;
}

void GameSession::TakeBackup() {
  if (!disk_) return;
  if (std::optional<std::string> problem = disk_->Backup(dataFolder_)) Log::Warn("{}", *problem);
}

void GameSession::CloseStore() {
  disk_ = nullptr;
  Store::Use(nullptr);
}

bool GameSession::LoadScene(const std::string& scene, std::string* error) {
  if (!SceneManager::LoadScene(scene)) {
    const Scene* built = SceneManager::ActiveScene();
    *error = SceneManager::IsRegistered(scene) && built && !built->buildFaults().empty()
                 ? fmt::format("the scene {} is built wrong: {}", scene,
                               fmt::join(built->buildFaults(), "; "))
                 : fmt::format("no scene named {}", scene);
    return false;
  }
  return true;
}

void GameSession::Shutdown() {
  if (!dataFolder_.empty()) {
    Application::Quit();
    Engine::Reset();
    CloseStore();
  }
  lock_.reset();
  // Whichever driver ran, what comes next starts on the real clock and draws every frame.
  HeadlessDriver::Uninstall();
  Clock::UseSystemClock();
  if (audioOpen_) Audio::Shutdown();
  TextRenderer::Shutdown();
  if (graphicsOpen_) Graphics::Shutdown();
  audioOpen_ = graphicsOpen_ = false;
  dataFolder_.clear();
}

void GameSession::RunFrames(double seconds) {
  HeadlessDriver::Run(seconds);
}

void GameSession::RunFrame() {
  HeadlessDriver::Step();
}

std::optional<StoredValue> GameSession::StoreRead(const std::string& key) {
  std::optional<StoreValue> v = Store::Backend().Get(key);
  if (!v) return std::nullopt;
  StoredValue out;
  if (const int32_t* i = std::get_if<int32_t>(&*v)) {
    out.isInt = true;
    out.intValue = *i;
  } else {
    out.text = std::get<std::string>(*v);
  }
  return out;
}

namespace {

bool Saved(const StoreWriteResult& result, const char* what, const std::string& key,
           std::string* error) {
  if (result.ok()) return true;
  *error =
      fmt::format("cannot {} {}: {} ({})", what, key, StoreFaultText(result.fault), result.detail);
  return false;
}

}  // namespace

bool GameSession::StoreWriteInt(const std::string& key, int32_t value, std::string* error) {
  return Saved(Store::SetInt(key, value), "save", key, error);
}

bool GameSession::StoreWriteText(const std::string& key, const std::string& value,
                                 std::string* error) {
  return Saved(Store::SetString(key, value), "save", key, error);
}

bool GameSession::StoreDelete(const std::string& key, std::string* error) {
  return Saved(Store::DeleteKey(key), "delete", key, error);
}

bool GameSession::Restart(double clockSeconds, std::string* error) {
  // As a player quitting and coming back: components hear the quit, every scene goes, and the
  // store is closed and reopened so only what reached the file survives.
  Application::Quit();
  Engine::Reset();
  CloseStore();
  Clock::Advance(clockSeconds);
  if (!OpenStore(error)) return false;
  InstallPasses();
  return LoadScene(startScene_, error);
}

bool GameSession::ImportSave(SaveFile file, std::string* kept, std::string* error) {
  file.ConvertTo(Culture::Name());
  // The store must be closed to be replaced; the folder stays this game's all along.
  Application::Quit();
  Engine::Reset();
  CloseStore();
  const SaveImport::Result put = SaveImport::Replace(dataFolder_, file);
  std::string problem;
  bool restarted = OpenStore(&problem);
  if (restarted) {
    InstallPasses();
    restarted = LoadScene(startScene_, &problem);
  }
  if (put.code != 0) {
    *error = put.error;
    return false;
  }
  if (!restarted) {
    *error = problem;
    return false;
  }
  *kept = put.kept;
  return true;
}

bool GameSession::Screenshot(const std::string& file, std::string* error) {
  std::filesystem::path path = file;
  if (path.is_relative() && !options_.shots.empty())
    path = std::filesystem::path(options_.shots) / path;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  HeadlessDriver::DrawNow();
  if (!Graphics::SavePng(path.string())) {
    *error = fmt::format("cannot write the screenshot {}: {}", path.string(), SDL_GetError());
    return false;
  }
  return true;
}

namespace {

// "Canvas/Panels/Shade": the object as a scenario would name it.
std::string PathOf(const GameObject* go) {
  std::string path = go->name();
  for (const Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

bool IsSelfOrBelow(const Transform* t, const Transform* target) {
  for (; t; t = t->parent())
    if (t == target) return true;
  return false;
}

}  // namespace

bool GameSession::ScreenPointOf(const std::string& name, Vector2* screen, std::string* error) {
  GameObject* go = SceneManager::Find(name);
  if (!go) {
    *error = SceneManager::Find(name, true) ? fmt::format("{} is not active", name)
                                            : fmt::format("no object named {}", name);
    return false;
  }
  const auto* rt = dynamic_cast<RectTransform*>(go->transform());
  const bool onCanvas = rt && Canvas::RootCanvasOf(rt);
  Vector2 pressAt{};  // the world point a finger on a world object presses
  if (onCanvas) {
    *screen = ScreenCenter(rt);
  } else {
    Camera* camera = Camera::main();
    if (!camera) {
      *error = fmt::format("cannot tap {}: the scene has no camera", name);
      return false;
    }
    Vector3 world = go->transform()->position();
    if (Collider2D* collider = go->GetComponent<Collider2D>())
      world = Vector3(collider->WorldShape().center);
    const Vector3 p = camera->WorldToScreenPoint(world);
    *screen = {p.x, p.y};
    pressAt = world.xy();
  }
  if (screen->x < 0 || screen->y < 0 || screen->x >= Screen::width() ||
      screen->y >= Screen::height()) {
    *error = fmt::format("{} is off screen at ({:.0f}, {:.0f}) of {}x{}", name, screen->x,
                         screen->y, Screen::width(), Screen::height());
    return false;
  }
  // The press goes to whatever the event system picks first there, with every hit filter (a
  // tutorial mask's hole) applied; a world object hears nothing while the interface takes it.
  Canvas::UpdateAll();
  const std::vector<Graphic*> hits = EventSystem::RaycastAll(*screen);
  if (!hits.empty() && !(onCanvas && IsSelfOrBelow(hits.front()->transform(), rt))) {
    *error = fmt::format("{} is covered by {}", name, PathOf(hits.front()->gameObject()));
    return false;
  }
  if (onCanvas) return true;
  // Past the interface, the world hands the press to one object only: the one drawn in front
  // (a worker standing on a plot takes it from the plot).
  GameObject* taker = nullptr;
  if (worldPressTarget_) {
    taker = worldPressTarget_(pressAt);
  } else if (Collider2D* first = Physics2D::OverlapPoint(pressAt)) {
    taker = first->gameObject();
  }
  if (taker && !IsSelfOrBelow(taker->transform(), go->transform())) {
    *error = fmt::format("{} is covered by {}", name, PathOf(taker));
    return false;
  }
  return true;
}

bool GameSession::TextOf(const std::string& name, std::string* text, std::string* error) {
  GameObject* go = SceneManager::Find(name);
  if (!go) {
    *error = SceneManager::Find(name, true) ? fmt::format("{} is not active", name)
                                            : fmt::format("no object named {}", name);
    return false;
  }
  Text* label = go->GetComponentInChildren<Text>();
  if (!label) {
    *error = fmt::format("{} shows no text: neither it nor an active child has a Text", name);
    return false;
  }
  *text = label->text();
  return true;
}

std::optional<std::vector<std::string>> GameSession::SoundsPlayed() {
  std::vector<std::string> names;
  for (const PlayRecord& r : Audio::History()) names.push_back(r.clip);
  return names;
}

std::optional<int> GameSession::VibrationsPlayed() {
  return Vibration::PulseCount();
}

bool GameSession::CheckInvariants(std::string* error) {
  std::vector<std::string> problems;
  // Records are the texts that open like JSON; a plain text value is never one.
  for (const StoreEntry& entry : Store::Backend().Entries()) {
    const std::string* text = std::get_if<std::string>(&entry.value);
    if (!text) continue;
    const size_t first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos || ((*text)[first] != '{' && (*text)[first] != '[')) continue;
    if (!Json::accept(*text))
      problems.push_back(fmt::format("the stored record {} does not parse as JSON", entry.key));
  }
  if (invariantCheck_) invariantCheck_(problems);
  if (problems.empty()) return true;
  *error = fmt::format("{}", fmt::join(problems, "; "));
  return false;
}

}  // namespace fv
