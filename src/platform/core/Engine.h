#pragma once
// The frame: one function that runs every pass in a fixed order.

#include <functional>
#include <string>
#include <vector>

namespace fv {

// Passes that engine modules outside core plug into. Core runs the object passes itself.
enum class FramePhase { Input, Tweens, Physics, Visibility, Draw };

class Engine {
 public:
  // Runs one frame of `realSeconds`:
  //   clock, scene switch, pointer, Start, Update, scheduler, tweens, LateUpdate,
  //   trigger contacts, visibility, destroy flush, draw.
  static void Step(double realSeconds);
  // Runs frames of exactly 1/60 s until `seconds` of real time have passed or the application
  // quits.
  static void Run(double seconds);
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  // Adds a pass to a phase, under a name so a module installs itself once.
  static void SetHook(FramePhase phase, const std::string& name, std::function<void()> fn);
  static void RemoveHook(const std::string& name);

  // Called with the real seconds of each frame before anything else runs (the wall clock of
  // headless runs follows it).
  static void SetClockHook(std::function<void(double)> fn) { clockHook_ = std::move(fn); }

  // Puts the engine back as a fresh process has it, so no test and no restart of the game sees
  // what the one before left: every scene goes (its components hear OnDisable and OnDestroy),
  // then the scheduler, the pointer, the frame clock, the application flags, every frame pass
  // and each module's own state through its reset step. What belongs to the device rather than
  // to one game stays: the window and audio device, fonts, loaded content and pictures, the
  // store, the wall clock, the random numbers, the culture and the registered scenes.
  static void Reset();
  // Adds a step to Reset under a name (the same name again replaces it). Each module registers
  // from the file that holds its state, so linking the module is enough for it to be reset.
  // Steps run in the order they were added, after the scenes are gone. Gives true, so a module
  // can register while the program's static objects are made.
  static bool AddResetStep(const std::string& name, std::function<void()> fn);
  // Brackets every frame with `open` before its first pass and `close` after its last (closes
  // in the reverse order of the opens, and also when a pass throws). Registered under a name
  // from the module's own file, like reset steps, and kept across Reset: the store makes each
  // frame one transaction this way, so every action a frame performs is saved whole.
  static bool AddFrameScope(const std::string& name, std::function<void()> open,
                            std::function<void()> close);

 private:
  struct Hook {
    FramePhase phase;
    std::string name;
    std::function<void()> fn;
  };
  struct ResetStep {
    std::string name;
    std::function<void()> fn;
  };
  struct FrameScope {
    std::string name;
    std::function<void()> open, close;
  };
  static std::vector<FrameScope>& FrameScopes();
  static void RunPhase(FramePhase phase);
  // Filled while static objects are built, so it must exist before any of them asks.
  static std::vector<ResetStep>& ResetSteps();
  static inline std::vector<Hook> hooks_;
  static inline std::function<void(double)> clockHook_;
};

// Application-wide state: paused in the background, quitting.
class Application {
 public:
  static bool isPaused() { return paused_; }
  // The window was hidden or minimized (true) or came back; every awake component hears it.
  static void SetPaused(bool paused);
  static bool isQuitting() { return quitting_; }
  // Tells every component the application quits, then marks it quitting.
  static void Quit();
  // For restarts within one process (scenario restart, tests).
  static void ResetState() {
    paused_ = false;
    quitting_ = false;
  }

 private:
  static inline bool paused_ = false;
  static inline bool quitting_ = false;
};

}  // namespace fv
