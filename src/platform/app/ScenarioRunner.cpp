/*
 * Plays a parsed scenario against a ScenarioHost, turning each command into queued input and
 * frames, a store call or a check. ApplyLeadingStoreWrites runs the sets and deletes that open the
 * script and leaves next_ on the first command it did not apply; Run carries on from there, so
 * both calls must get the same scenario. Both go through Execute, whose messages carry no line
 * number: the two callers add the "line N" prefix.
 */
#include "platform/app/ScenarioRunner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"

namespace fv {
namespace {

// The canvas is this many units high whatever the window; its width follows the aspect.
constexpr float kCanvasUnitsHigh = 1920.0f;

// Spells the comparison for a failure message. Execute words a failed Absent separately, because
// that line has no value to print.
const char* OpText(ScenarioCommand::Op op) {
  switch (op) {
    case ScenarioCommand::Op::Equal:
      return "==";
    case ScenarioCommand::Op::NotEqual:
      return "!=";
    case ScenarioCommand::Op::Less:
      return "<";
    case ScenarioCommand::Op::Greater:
      return ">";
    case ScenarioCommand::Op::Absent:
      return "absent";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// Quoting texts keeps the integer 5 and the text "5" apart in a failure message.
std::string Show(const std::optional<StoredValue>& v) {
  if (!v) return "absent";
  return v->isInt ? std::to_string(v->intValue) : QuoteScenarioText(v->text);
}

}  // namespace

// Height alone sets the scale, for x as well as y. In a 540 by 960 window one unit is 960 / 1920 =
// 0.5 pixels, so canvas (100, -200) lands on (270 + 50, 480 - 100) = (320, 380).
Vector2 ScenarioRunner::CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight) {
  const float pixelsPerUnit = static_cast<float>(screenHeight) / kCanvasUnitsHigh;
  return {screenWidth * 0.5f + canvas.x * pixelsPerUnit,
          screenHeight * 0.5f + canvas.y * pixelsPerUnit};
}

bool ScenarioRunner::Compare(const ScenarioCommand& e, const std::optional<StoredValue>& actual,
                             std::string* found) {
  using Op = ScenarioCommand::Op;
  *found = Show(actual);
  // A missing key satisfies only `absent` and "not equal"; every other comparison with it fails.
  if (e.op == Op::Absent) return !actual;
  if (!actual) return e.op == Op::NotEqual;
  // A number written bare means an integer value and quotes mean text, so a module that stores
  // "5" where 5 belongs is caught rather than forgiven.
  if (e.op == Op::Less || e.op == Op::Greater) {
    // Text has no order here, so a stored text is neither less nor greater than a number.
    if (!actual->isInt) return false;
    return e.op == Op::Less ? actual->intValue < e.seconds : actual->intValue > e.seconds;
  }
  bool same;
  if (e.valueIsNumber)
    same = actual->isInt && static_cast<double>(actual->intValue) == e.seconds;
  else
    same = !actual->isInt && actual->text == e.text;
  // NotEqual is the plain negation, so a difference in type counts as different: with the text "5"
  // stored, `== 5` fails and `!= 5` passes.
  return e.op == Op::Equal ? same : !same;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c, std::string* error) {
  using Kind = ScenarioCommand::Kind;
  switch (c.kind) {
    case Kind::Wait:
      host_.RunFrames(c.seconds);
      return true;
    case Kind::Tap: {
      Vector2 at;
      // The lookup comes before anything is queued, so a failed tap leaves no input behind and
      // runs no frame.
      if (!host_.ScreenPointOf(c.name, &at, error)) return false;
      // Press and release land on two frames, as a finger would.
      Input::QueueMove(at);
      Input::QueuePress(at);
      host_.RunFrame();
      Input::QueueRelease(at);
      host_.RunFrame();
      return true;
    }
    case Kind::Key:
      // Pressed and let go within one frame, as a quick tap of the key is.
      Input::QueueKey(static_cast<KeyCode>(c.intValue));
      host_.RunFrame();
      return true;
    // Each of the three gets its own frame, so a drag is played as a down, some moves and an up.
    // The point is converted at the screen size of that moment, and no object is looked up.
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
      const Vector2 at = CanvasToScreen(c.point, Screen::width(), Screen::height());
      if (c.kind == Kind::Down)
        Input::QueuePress(at);
      else if (c.kind == Kind::Up)
        Input::QueueRelease(at);
      else
        Input::QueueMove(at);
      host_.RunFrame();
      return true;
    }
    case Kind::Restart:
      return host_.Restart(c.seconds, error);
    case Kind::SetInt:
      return host_.StoreWriteInt(c.name, c.intValue, error);
    case Kind::SetText:
      return host_.StoreWriteText(c.name, c.text, error);
    case Kind::Delete:
      return host_.StoreDelete(c.name, error);
    case Kind::Expect: {
      std::string found;
      if (Compare(c, host_.StoreRead(c.name), &found)) return true;
      if (c.op == ScenarioCommand::Op::Absent)
        *error = fmt::format("expected {} absent, found {}", c.name, found);
      else
        *error = fmt::format("expected {} {} {}, found {}", c.name, OpText(c.op),
                             c.valueIsNumber ? c.text : QuoteScenarioText(c.text), found);
      return false;
    }
    case Kind::ExpectText: {
      std::string shown;
      if (!host_.TextOf(c.name, &shown, error)) return false;
      if (shown == c.text) return true;
      *error = fmt::format("expected {} to show {}, found {}", c.name, QuoteScenarioText(c.text),
                           QuoteScenarioText(shown));
      return false;
    }
    case Kind::ExpectActive: {
      GameObject* go = SceneManager::Find(c.name, true);
      // A missing object fails the line even when it expects `false`: gone is not the same as
      // inactive.
      if (!go) {
        *error = fmt::format("no object named {} in the scene", c.name);
        return false;
      }
      const bool active = go->activeInHierarchy();
      if (active == c.active) return true;
      *error = fmt::format("expected {} active {}, found {}", c.name, c.active, active);
      return false;
    }
    case Kind::ExpectSound: {
      auto played = host_.SoundsPlayed();
      // No history at all is a different failure from an empty one, which means nothing has played
      // yet and is reported as "none".
      if (!played) {
        *error = "this build keeps no sound history, so expect-sound cannot be checked";
        return false;
      }
      // One match anywhere in the history is enough; neither order nor repeats are checked.
      if (std::find(played->begin(), played->end(), c.name) != played->end()) return true;
      *error = fmt::format(
          "expected the sound {} to have played; played: {}", c.name,
          played->empty() ? std::string("none") : fmt::format("{}", fmt::join(*played, ", ")));
      return false;
    }
    case Kind::ExpectVibrations: {
      const std::optional<int> pulses = host_.VibrationsPlayed();
      if (!pulses) {
        *error = "this build counts no vibrations, so expect-vibrations cannot be checked";
        return false;
      }
      if (*pulses == c.intValue) return true;
      *error = fmt::format("expected {} vibrations, found {}", c.intValue, *pulses);
      return false;
    }
    case Kind::Screenshot:
      return host_.Screenshot(c.name, error);
    case Kind::TryTap: {
      // A generated run taps names listed at the start; one that has closed or gone since is
      // skipped, so only a real fault stops the run.
      ScenarioCommand tap = c;
      // Works on a copy because `c` is const. The nested Execute sees a Tap, so it goes one level
      // deep, and its reason lands in `skipped`, leaving the caller's `error` untouched.
      tap.kind = Kind::Tap;
      std::string skipped;
      Execute(tap, &skipped);
      return true;
    }
    case Kind::ExpectInvariants:
      return host_.CheckInvariants(error);
    case Kind::ReportReached: {
      const std::vector<ReachedKind> kinds = host_.Reached();
      if (kinds.empty()) {
        *error = "this game keeps no tally of what play reached";
        return false;
      }
      std::ostream& out = report_ ? *report_ : std::cout;
      // Writes one line per kind, such as "reached areas 2 of 5: mill, well".
      for (const ReachedKind& k : kinds)
        out << fmt::format("reached {} {} of {}: {}\n", k.kind, k.reached.size(), k.all.size(),
                           k.reached.empty() ? std::string("none")
                                             : fmt::format("{}", fmt::join(k.reached, ", ")));
      out.flush();
      return true;
    }
    case Kind::ExpectReached: {
      const std::vector<ReachedKind> kinds = host_.Reached();
      auto it = std::find_if(kinds.begin(), kinds.end(),
                             [&](const ReachedKind& k) { return k.kind == c.name; });
      // An unknown kind fails and lists the known ones, so a misspelt name cannot pass as
      // complete.
      if (it == kinds.end()) {
        std::vector<std::string> names;
        for (const ReachedKind& k : kinds) names.push_back(k.kind);
        *error = fmt::format(
            "the game keeps no tally of {}; it keeps {}", c.name,
            names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")));
        return false;
      }
      // Collects what is in `all` but not in `reached`. With a, b, c in all and a, c reached, the
      // message reads "play reached 2 of 3 areas; never b". The count comes from this list, so
      // repeated or unlisted names in `reached` do not change it.
      std::vector<std::string> never;
      for (const std::string& name : it->all)
        if (std::find(it->reached.begin(), it->reached.end(), name) == it->reached.end())
          never.push_back(name);
      // A kind with nothing in `all` passes too.
      if (never.empty()) return true;
      *error = fmt::format("play reached {} of {} {}; never {}", it->all.size() - never.size(),
                           it->all.size(), c.name, fmt::join(never, ", "));
      return false;
    }
  }
  *error = "unknown command";
  // A kind without a case above fails here instead of passing silently.
  return false;
}

void ScenarioRunner::ApplyLeadingStoreWrites(const Scenario& scenario) {
  using Kind = ScenarioCommand::Kind;
  const auto& commands = scenario.commands();
  // Stops at the first command that is not a store write. For set, set, wait, set it leaves next_
  // at 2, and the last set runs in its place during Run.
  for (; next_ < commands.size(); ++next_) {
    const ScenarioCommand& c = commands[next_];
    if (c.kind != Kind::SetInt && c.kind != Kind::SetText && c.kind != Kind::Delete) break;
    std::string problem;
    // A write that did not reach the disk fails the run as it would later in the script.
    if (!Execute(c, &problem)) {
      // There is no return value, so the failure is kept here and the next Run reports it before
      // playing anything.
      leadingError_ = fmt::format("line {}: {}", c.line, problem);
      break;
    }
    if (trace_) *trace_ << "line " << c.line << " done" << std::endl;
  }
}

int ScenarioRunner::Run(const Scenario& scenario, std::string* error) {
  const auto& commands = scenario.commands();
  size_t start = next_;
  // Reset before any return, so a failed run does not leave the next one starting partway.
  next_ = 0;  // the next scenario plays whole
  if (!leadingError_.empty()) {
    *error = std::move(leadingError_);
    // A moved-from string has no guaranteed content; without the clear, a later Run could report
    // this failure again.
    leadingError_.clear();
    return 1;
  }
  // When every command was a leading write, start equals the size and the run passes without
  // entering the loop.
  for (size_t i = start; i < commands.size(); ++i) {
    const ScenarioCommand& c = commands[i];
    std::string problem;
    if (!Execute(c, &problem)) {
      *error = fmt::format("line {}: {}", c.line, problem);
      return 1;
    }
    // Comes before the quit check, so a command that completed is acknowledged even when the run
    // ends right after it.
    if (trace_) *trace_ << "line " << c.line << " done" << std::endl;
    // Told to quit (a signal): the rest of the script never ran, so the run did not pass.
    if (Application::isQuitting()) {
      *error = fmt::format("line {}: the game was told to quit; the scenario stops here", c.line);
      return 1;
    }
  }
  return 0;
}

}  // namespace fv
