#include "MonkeyScript.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/app/Scenario.h"

namespace fv::monkey {
namespace {

// The canvas is this many units high whatever the window.
constexpr float kCanvasHeight = 1920;
// Out of 100 steps, on average: taps on favoured objects (a player's navigation; reactive ones
// when none is favoured), taps on reactive objects, taps on any object, the back key (a phone's
// back button, Escape on a desktop), short waits, long waits (timers, growth, recovery), drags,
// bare presses on a random point, screenshots (headless play draws only for them, so without
// them sprites and text never rasterize); the rest are restarts.
constexpr int kFavouredTapWeight = 12;
constexpr int kReactiveTapWeight = 37;
constexpr int kAnyTapWeight = 10;
constexpr int kBackKeyWeight = 6;
constexpr int kShortWaitWeight = 12;
constexpr int kLongWaitWeight = 5;
constexpr int kDragWeight = 10;
constexpr int kPressWeight = 3;
constexpr int kScreenshotWeight = 2;
// Longest clock jump of a restart: a little over a day, so daily resets are crossed.
constexpr int kMaxRestartSeconds = 90000;
// After a favoured tap, the camera's move to another area, and after the tap that closes the
// welcome-back panel, its shrinking away, seconds.
constexpr double kAfterFavouredSeconds = 1.0;
// After a restart, the loading and the welcome-back panel's opening, seconds.
constexpr double kAfterRestartSeconds = 3.0;

// A small generator of our own (splitmix64): the standard distributions differ between
// standard libraries, and a seed must give the same script everywhere.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // A whole number of tenths in [low, high].
  double Tenths(double low, double high) {
    const int steps = static_cast<int>((high - low) * 10) + 1;
    return low + Below(steps) / 10.0;
  }

 private:
  uint64_t state_;
};

// A name as one scenario word: bare when it can be, quoted when it holds spaces or marks.
std::string Word(const std::string& name) {
  const bool plain = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\';
  });
  return plain ? name : QuoteScenarioText(name);
}

}  // namespace

std::vector<ListedObject> MonkeyScript::ReadListing(std::istream& in) {
  std::vector<ListedObject> objects;
  // The path at each depth so far; empty where an object cannot be named.
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(in, line)) {
    const size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    // "NAME [TAG] active|inactive Components": read from the right, since a name may hold spaces.
    size_t state = line.rfind("] active");
    const bool active = state != std::string::npos;
    if (!active) state = line.rfind("] inactive");
    if (state == std::string::npos) continue;
    const size_t tag = line.rfind(" [", state);
    if (tag == std::string::npos || tag < indent) continue;

    const size_t depth = indent / 2;
    if (depth > paths.size()) continue;  // a line without its parent: not a listing we know
    paths.resize(depth);
    const std::string name = line.substr(indent, tag - indent);
    const std::string parent = depth == 0 ? std::string() : paths[depth - 1];
    const bool nameable =
        name.find('/') == std::string::npos && !name.empty() && (depth == 0 || !parent.empty());
    paths.push_back(nameable ? (depth == 0 ? name : parent + "/" + name) : std::string());
    if (!nameable) continue;

    const std::string components = line.substr(state + 1);
    ListedObject object;
    object.path = paths.back();
    object.active = active;
    object.reactive = components.find("Button") != std::string::npos ||
                      components.find("Collider") != std::string::npos;
    objects.push_back(std::move(object));
  }
  return objects;
}

std::string MonkeyScript::Generate(const std::vector<ListedObject>& objects,
                                   const MonkeyOptions& options) {
  Dice dice(options.seed);
  std::vector<const ListedObject*> reactive, favoured;
  for (const ListedObject& o : objects) {
    if (o.reactive) reactive.push_back(&o);
    const std::string last = o.path.substr(o.path.rfind('/') + 1);
    if (std::find(options.favoured.begin(), options.favoured.end(), last) != options.favoured.end())
      favoured.push_back(&o);
  }
  // Taps that move the camera are the favoured ones the listing holds.
  const std::vector<const ListedObject*> moves = favoured;
  if (favoured.empty()) favoured = reactive;
  auto pick = [&](const std::vector<const ListedObject*>& from) -> const ListedObject& {
    return *from[static_cast<size_t>(dice.Below(static_cast<int>(from.size())))];
  };

  const float halfWidth = options.canvasWidth / 2;
  const float halfHeight = kCanvasHeight / 2;
  auto point = [&] {
    return fmt::format("{} {}", dice.Below(static_cast<int>(2 * halfWidth) + 1) - halfWidth,
                       dice.Below(static_cast<int>(2 * halfHeight) + 1) - halfHeight);
  };
  auto tap = [&](const ListedObject& o) {
    std::string line = "try-tap " + Word(o.path) + "\n";
    // A player who moves to another area looks where the camera went before tapping on.
    if (std::find(moves.begin(), moves.end(), &o) != moves.end())
      line += fmt::format("wait {:.1f}\n", kAfterFavouredSeconds);
    return line;
  };

  std::string out = fmt::format("# scene: {}\n# Random play for seed {}, {} steps.\n",
                                options.scene, options.seed, options.steps);
  out += options.prelude;
  if (!out.empty() && out.back() != '\n') out += '\n';
  for (int step = 0; step < options.steps; ++step) {
    int roll = dice.Below(100);
    if ((roll -= kFavouredTapWeight) < 0) {
      if (!favoured.empty()) {
        // A player heading elsewhere first leaves what covers the bar.
        if (!moves.empty()) out += fmt::format("key Escape\nwait {:.1f}\n", kAfterFavouredSeconds);
        out += tap(pick(favoured));
        continue;
      }
      roll = -1;  // nothing reacts: any object will do
    } else if ((roll -= kReactiveTapWeight) < 0) {
      if (!reactive.empty()) {
        out += tap(pick(reactive));
        continue;
      }
      roll = -1;
    }
    if (roll < 0 || (roll -= kAnyTapWeight) < 0) {
      if (!objects.empty())
        out += tap(objects[static_cast<size_t>(dice.Below(static_cast<int>(objects.size())))]);
    } else if ((roll -= kBackKeyWeight) < 0) {
      out += "key Escape\n";
    } else if ((roll -= kShortWaitWeight) < 0) {
      out += fmt::format("wait {:.1f}\n", dice.Tenths(0.1, 2.0));
    } else if ((roll -= kLongWaitWeight) < 0) {
      out += fmt::format("wait {:.1f}\n", dice.Tenths(5, 60));
    } else if ((roll -= kDragWeight) < 0) {
      out += "down " + point() + "\n";
      for (int moves = 1 + dice.Below(4); moves > 0; --moves) out += "move " + point() + "\n";
      out += "up " + point() + "\n";
    } else if ((roll -= kPressWeight) < 0) {
      const std::string at = point();
      out += "down " + at + "\nup " + at + "\n";
    } else if ((roll -= kScreenshotWeight) < 0) {
      out += fmt::format("screenshot monkey-{:04}.png\n", step);
    } else {
      out += fmt::format("expect-invariants\nrestart +{}\n", dice.Below(kMaxRestartSeconds + 1));
      if (!options.afterRestart.empty())
        out += fmt::format("wait {:.1f}\ntry-tap {}\nwait {:.1f}\n", kAfterRestartSeconds,
                           Word(options.afterRestart), kAfterFavouredSeconds);
    }
  }
  out += "wait 1\nscreenshot monkey-end.png\nexpect-invariants\nreport-reached\n";
  for (const std::string& kind : options.mustReach) out += "expect-reached " + Word(kind) + "\n";
  return out;
}

}  // namespace fv::monkey
