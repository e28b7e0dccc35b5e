#pragma once
// Plays an AnimatorController on its object: parameters, states, clips and events.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace fv {

class SpriteRenderer;

// Runs a state machine over the object's sprite and transform. Every frame after Update (the
// animation pass): the first transition that holds moves to its state (any-state transitions
// first, then those of the current state, in authored order); then the state's clip advances
// by the scaled frame time and every event it crosses calls its operation through the object's
// AnimationEvents. A looping clip fires each event once per loop; a clip that does not loop
// stops at its end, and an event at its end fires once.
//
// Disabling the component freezes it where it is. Deactivating its object rewinds it: the
// parameters go back to their defaults at once, and when the object is shown again the animator
// starts over in the default state, with everything its clips move back as it was before the
// animator first moved it, so a shown effect plays from its beginning and looks as it did the
// first time (a capture that shrank a figure does not leave the next one shrunk).
class Animator : public Component {
 public:
  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;
  const char* TypeName() const override { return "Animator"; }

  // Every live animator in creation order.
  static const std::vector<Animator*>& all() { return all_; }

  // Plays `controller` from its default state with default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads content/`path` (e.g. "anim/fork.json") and plays it; false if it could not be loaded.
  bool LoadController(const std::string& path);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters. Unknown names and type mismatches are warned about once and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Switches to `state` now and plays it from its beginning (even when it is the current one).
  void Play(const std::string& state);
  // The current state's name; empty without a controller.
  const std::string& currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  // Seconds played in the current state (not wrapped by loops).
  float stateTime() const { return time_; }
  // How much of the current clip has played: 1 at its end, 2.5 halfway through a third loop.
  float normalizedTime() const;
  // Multiplies the playback rate of every state.
  float speed = 1;

  // One step of `seconds` (the animation pass calls it with the frame's scaled time).
  void Tick(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(int state);
  void ResetParameters();
  bool TryTransition();
  // Plays [from, to) of the clip and fires its events; false if an event switched the state
  // or the object off, which ends the step.
  bool FireEvents(float from, float to);
  // Shows the pose at the current time; a clip with a sample rate only at its next moment of
  // the game clock (see PicturePace), unless `now`.
  void Apply(bool now);
  // What a curve moves: its object and property, and the value it had before the first write.
  struct Rest {
    std::string path;
    AnimationCurve::Property property;
    float value;
  };
  // Remembers the value `property` of `target` holds now, unless it is already remembered.
  void KeepRest(const std::string& path, AnimationCurve::Property property, Transform* target);
  // Puts every remembered value back.
  void RestoreRest();
  int* FindParameter(const std::string& name, AnimatorParameter::Type type, const char* use);
  const int* FindParameter(const std::string& name, AnimatorParameter::Type type,
                           const char* use) const;
  std::string Where() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, int> values_;
  int state_ = -1;
  float time_ = 0;
  bool ended_ = false;  // a clip that does not loop fired its end
  bool rewindOnEnable_ = false;
  // One entry a moved property, in the order first moved; a handful at most.
  std::vector<Rest> rest_;
  unsigned generation_ = 0;  // bumps on every state entry, so events of a left state stop
  int shownFrame_ = -1;
  long sampledAt_ = -1;  // the moment the pose was last shown, for sampled clips
  static inline std::vector<Animator*> all_;
};

}  // namespace fv
