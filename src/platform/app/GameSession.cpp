#include "platform/app/GameSession.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#ifdef FLINTVALE_HAS_STORE
#include "platform/store/DataFolder.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#endif
#ifdef FLINTVALE_HAS_RENDER
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#endif
#ifdef FLINTVALE_HAS_TEXT
#include "platform/text/TextRenderer.h"
#endif
#ifdef FLINTVALE_HAS_AUDIO
#include "platform/audio/Audio.h"
#endif
#ifdef FLINTVALE_HAS_PHYSICS
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#endif
#ifdef FLINTVALE_HAS_TIME
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#endif
#ifdef FLINTVALE_HAS_TWEEN
#include "platform/tween/TweenService.h"
#endif
#ifdef FLINTVALE_HAS_UI
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#endif

namespace fv {
namespace {

#ifndef FLINTVALE_HAS_STORE
// Stand-in until the store module is part of the build: scenarios still run, nothing persists.
std::map<std::string, StoredValue>& FallbackStore() {
  static std::map<std::string, StoredValue> values;
  return values;
}
#endif

#ifndef FLINTVALE_HAS_STORE
std::string DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/flintvale";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/flintvale";
  return "flintvale-data";
}
#endif

}  // namespace

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  Shutdown();
}

bool GameSession::Boot(std::string* error) {
  // The start scene is checked first: a typo must not leave a data folder behind.
  startScene_ = options_.scene;
  if (startScene_.empty()) startScene_ = SceneManager::IsRegistered("Main") ? "Main" : "Demo";
  if (!SceneManager::IsRegistered(startScene_)) {
    *error = fmt::format("no scene named {}; the scenes are {}", startScene_,
                         fmt::join(SceneManager::RegisteredNames(), ", "));
    return false;
  }

#ifdef FLINTVALE_HAS_STORE
  dataFolder_ = DataFolder::Resolve(
      options_.dataDir.empty() ? std::nullopt : std::optional<std::string>(options_.dataDir));
  if (auto problem = DataFolder::Create(dataFolder_)) {
    *error = *problem;
    return false;
  }
#else
  dataFolder_ = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  if (ec) {
    *error = fmt::format("cannot create the data folder {}: {}; pick another with --data-dir",
                         dataFolder_, ec.message());
    return false;
  }
#endif
  Log::OpenFile(dataFolder_);
  if (!OpenStore(error)) return false;

#ifdef FLINTVALE_HAS_TIME
  Culture::Set(options_.culture.empty() ? Culture::FromEnvironment() : options_.culture);
  if (!options_.clock.empty()) {
    if (auto start = DateTime::ParseIso(options_.clock)) Clock::SetNow(*start);
  } else if (options_.headless) {
    // Headless time is virtual from the first frame, so a run does not depend on how fast the
    // machine is.
    Clock::SetNow(Clock::Now());
  }
  if (options_.seed) Random::Seed(*options_.seed);
#endif

#ifdef FLINTVALE_HAS_TEXT
  if (std::string problem; !TextRenderer::Init(&problem)) {
    *error = problem;
    return false;
  }
#endif

#ifdef FLINTVALE_HAS_RENDER
  const bool drawn = options_.headless
                         ? Graphics::InitHeadless(options_.width, options_.height)
                         : Graphics::InitWindow(options_.width, options_.height, "Flintvale");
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
#else
  Screen::SetSize(options_.width, options_.height);
#endif

#ifdef FLINTVALE_HAS_AUDIO
  Audio::Init();  // no device: one warning and a silent game
  audioOpen_ = true;
#endif

  InstallPasses();
  return true;
}

void GameSession::InstallPasses() {
  // Order matters within a phase: the interface sees a press before the world does, so a tap
  // on a button never also reaches the collider behind it.
#ifdef FLINTVALE_HAS_TWEEN
  TweenService::Install();
#endif
#ifdef FLINTVALE_HAS_RENDER
  RenderSystem::Install();
#endif
#ifdef FLINTVALE_HAS_UI
  EventSystem::Install();
#endif
#ifdef FLINTVALE_HAS_PHYSICS
  Physics2D::Install();
#if defined(FLINTVALE_HAS_UI)
  Physics2D::SetPointerBlocked([] { return EventSystem::PointerConsumedThisFrame(); });
#endif
#endif
#ifdef FLINTVALE_HAS_TIME
  // A fixed wall clock moves with the frames: exactly 1/60 s each headless, real time in a
  // window started with --clock.
  std::function<void(double)> advance;
  if (Clock::IsFixed()) advance = [](double seconds) { Clock::Advance(seconds); };
#else
  std::function<void(double)> advance;
#endif
  if (options_.headless)
    HeadlessDriver::Install(std::move(advance));
  else
    Engine::SetClockHook(std::move(advance));
}

bool GameSession::OpenStore(std::string* error) {
#ifdef FLINTVALE_HAS_STORE
  SqliteOpenResult opened = SqliteStore::Open(dataFolder_);
  if (!opened) {
    *error = opened.error;
    return false;
  }
  if (!opened.movedAside.empty())
    Log::Warn("the saved game was damaged and was moved to {}; starting afresh", opened.movedAside);
  Store::Use(std::move(opened.store));
#else
  (void)error;
#endif
  return true;
}

void GameSession::CloseStore() {
#ifdef FLINTVALE_HAS_STORE
  Store::Use(nullptr);
#endif
}

bool GameSession::LoadScene(const std::string& scene, std::string* error) {
  if (!SceneManager::LoadScene(scene)) {
    *error = fmt::format("no scene named {}", scene);
    return false;
  }
  return true;
}

void GameSession::ResetEngineState() {
  SceneManager::Reset();
  Scheduler::Clear();
  Input::Reset();
  Time::Reset();
  Application::ResetState();
#ifdef FLINTVALE_HAS_AUDIO
  Audio::ClearHistory();
#endif
#ifdef FLINTVALE_HAS_TWEEN
  TweenService::Reset();
#endif
#ifdef FLINTVALE_HAS_UI
  EventSystem::Reset();
#endif
#ifdef FLINTVALE_HAS_PHYSICS
  Physics2D::Reset();
#endif
}

void GameSession::Shutdown() {
  if (!dataFolder_.empty()) {
    Application::Quit();
    SceneManager::Reset();
    CloseStore();
  }
  Engine::SetClockHook(nullptr);
#ifdef FLINTVALE_HAS_TIME
  Clock::UseSystemClock();
#endif
#ifdef FLINTVALE_HAS_AUDIO
  if (audioOpen_) Audio::Shutdown();
#endif
#ifdef FLINTVALE_HAS_TEXT
  TextRenderer::Shutdown();
#endif
#ifdef FLINTVALE_HAS_RENDER
  if (graphicsOpen_) Graphics::Shutdown();
#endif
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
#ifdef FLINTVALE_HAS_STORE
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
#else
  auto it = FallbackStore().find(key);
  if (it == FallbackStore().end()) return std::nullopt;
  return it->second;
#endif
}

void GameSession::StoreWriteInt(const std::string& key, int32_t value) {
#ifdef FLINTVALE_HAS_STORE
  Store::SetInt(key, value);
#else
  FallbackStore()[key] = {true, value, {}};
#endif
}

void GameSession::StoreWriteText(const std::string& key, const std::string& value) {
#ifdef FLINTVALE_HAS_STORE
  Store::SetString(key, value);
#else
  FallbackStore()[key] = {false, 0, value};
#endif
}

void GameSession::StoreDelete(const std::string& key) {
#ifdef FLINTVALE_HAS_STORE
  Store::DeleteKey(key);
#else
  FallbackStore().erase(key);
#endif
}

bool GameSession::Restart(double clockSeconds, std::string* error) {
  // As a player quitting and coming back: components hear the quit, every scene goes, and the
  // store is closed and reopened so only what reached the file survives.
  Application::Quit();
  ResetEngineState();
  CloseStore();
#ifdef FLINTVALE_HAS_TIME
  Clock::Advance(clockSeconds);
#else
  (void)clockSeconds;
#endif
  if (!OpenStore(error)) return false;
  InstallPasses();
  return LoadScene(startScene_, error);
}

bool GameSession::Screenshot(const std::string& file, std::string* error) {
#ifdef FLINTVALE_HAS_RENDER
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
#else
  *error = fmt::format("cannot take the screenshot {}: this build draws nothing", file);
  return false;
#endif
}

bool GameSession::ScreenPointOf(const std::string& name, Vector2* screen, std::string* error) {
  GameObject* go = SceneManager::Find(name);
  if (!go) {
    *error = SceneManager::Find(name, true) ? fmt::format("{} is not active", name)
                                            : fmt::format("no object named {}", name);
    return false;
  }
#ifdef FLINTVALE_HAS_UI
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform()); rt && Canvas::RootCanvasOf(rt)) {
    *screen = ScreenCenter(rt);
  } else
#endif
  {
#ifdef FLINTVALE_HAS_RENDER
    Camera* camera = Camera::main();
    if (!camera) {
      *error = fmt::format("cannot tap {}: the scene has no camera", name);
      return false;
    }
    Vector3 world = go->transform()->position();
#ifdef FLINTVALE_HAS_PHYSICS
    if (Collider2D* collider = go->GetComponent<Collider2D>())
      world = Vector3(collider->WorldShape().center);
#endif
    const Vector3 p = camera->WorldToScreenPoint(world);
    *screen = {p.x, p.y};
#else
    *screen = go->transform()->position().xy();
#endif
  }
  if (screen->x < 0 || screen->y < 0 || screen->x >= Screen::width() ||
      screen->y >= Screen::height()) {
    *error = fmt::format("{} is off screen at ({:.0f}, {:.0f}) of {}x{}", name, screen->x,
                         screen->y, Screen::width(), Screen::height());
    return false;
  }
  return true;
}

bool GameSession::TextOf(const std::string& name, std::string* text, std::string* error) {
#ifdef FLINTVALE_HAS_UI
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
#else
  (void)text;
  *error = fmt::format("cannot read the text of {}: this build has no text widgets", name);
  return false;
#endif
}

std::optional<std::vector<std::string>> GameSession::SoundsPlayed() {
#ifdef FLINTVALE_HAS_AUDIO
  std::vector<std::string> names;
  for (const PlayRecord& r : Audio::History()) names.push_back(r.clip);
  return names;
#else
  return std::nullopt;
#endif
}

}  // namespace fv
