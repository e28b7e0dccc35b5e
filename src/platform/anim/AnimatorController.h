#pragma once
// The authored description of an object's animations: parameters, states, clips, transitions.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace fv {

class Sprite;

// A value an Animator's transitions look at.
struct AnimatorParameter {
  enum class Type { Bool, Int } type = Type::Bool;
  int defaultValue = 0;  // bools as 0 or 1
};

// One test of a transition: a parameter against a constant.
struct AnimatorCondition {
  enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual } op = Op::Equal;
  std::string parameter;
  int value = 0;
  bool Holds(int actual) const;
};

// A keyframed property of the object (or of a child found by path), interpolated linearly;
// `active` steps instead.
struct AnimationCurve {
  enum class Property {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    Alpha,
    Active
  };
  std::string path;  // child path from the animated object; empty for the object itself
  Property property = Property::PositionX;
  std::vector<std::pair<float, float>> keys;  // (seconds, value), sorted by time
  float Sample(float seconds) const;
};

// A named operation called when playback crosses a time of the clip.
struct AnimationEvent {
  float time = 0;  // seconds from the clip start
  std::string name;
};

// What a state plays: sprite frames on a SpriteRenderer and/or curves, with events.
struct AnimationClip {
  float length = 0;  // seconds; 0 for a state that only holds
  bool loop = true;
  float frameRate = 12;  // sprite frames a second
  // Pictures a second at which the clip's pose is shown; 0 shows a new pose every frame. A
  // walk or a swing reads well at 12 to 15, and each skipped frame is a frame not drawn.
  float sampleRate = 0;
  std::string framesPath;  // child carrying the SpriteRenderer; empty for the object itself
  std::vector<std::string> frames;  // sprite asset paths
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time
  // The frame shown at `seconds` into the clip.
  int FrameAt(float seconds) const;
  // The sprite of a frame, loaded on first use.
  const std::shared_ptr<Sprite>& FrameSprite(int index) const;

 private:
  mutable std::vector<std::shared_ptr<Sprite>> sprites_;
};

// A named state and its clip.
struct AnimatorState {
  std::string name;
  float speed = 1;
  AnimationClip clip;
};

// A move to another state when every condition holds and, with an exit time, once the current
// state has played that fraction of its clip (1 = its end).
struct AnimatorTransition {
  int from = -1;  // state index; -1 for any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // normalized; negative for none
  bool toSelf = false;  // any-state transitions may restart the state they lead to
};

// A controller, loaded from content/anim/*.json and shared by every Animator that plays it.
//
//   { "parameters": { "isAction": false, "count": 0 },
//     "default": "Idle",
//     "states": {
//       "Idle":   { "frames": ["fishing/fork_idle_0.svg", "fishing/fork_idle_1.svg"], "frameRate":
//       6 }, "Strike": { "loop": false, "length": 0.6,
//                   "curves": [ { "path": "Head", "property": "position.y",
//                                 "keys": [[0, 0], [0.3, -2], [0.6, 0]] } ],
//                   "events": [ { "time": 0.2, "call": "PlaySound" }, { "time": "end", "call":
//                   "Harvest" } ] } },
//     "transitions": [
//       { "from": "Idle", "to": "Strike", "when": ["isAction == true"] },
//       { "from": "Strike", "to": "Idle", "when": ["isAction == false"] },
//       { "from": "any", "to": "Death", "when": ["isDeath"] } ] }
//
// Conditions read "NAME", "!NAME" or "NAME OP VALUE" with OP one of == != > < >= <=.
// Properties: position.x/y/z, scale.x/y/z, rotation, alpha, active. A state's "sampleRate"
// (pictures a second) shows its pose at that rate instead of every frame.
class AnimatorController {
 public:
  // Loads `path` (relative to Paths::Content(), e.g. "anim/fork.json"), once per path. Every
  // problem is logged with the file and field; what can be used is kept. Null only when the
  // file cannot be read or has no usable state.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Builds a controller from parsed JSON; `file` names it in messages. Problems go to `errors`
  // (and are not logged).
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& doc,
                                                   const std::string& file,
                                                   std::vector<std::string>* errors);
  // Forgets loaded controllers (tests, content reloads).
  static void ClearCache();

  const std::string& file() const { return file_; }
  const std::map<std::string, AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // A state's index by name; -1 when there is none.
  int FindState(const std::string& name) const;

 private:
  std::string file_;
  std::map<std::string, AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace fv
