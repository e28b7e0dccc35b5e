/*
 * Steps an animator through its controller's states and writes the current clip's pose onto the
 * object and its children. Tick is the per-frame path: TryTransition may switch state through
 * Enter, the clock advances, FireEvents calls the events crossed, and Apply writes sprite frames
 * and curve values. Before a property is first written, KeepRest saves its value, and RestoreRest
 * puts it back on a rewind or a change of controller. Event handlers can call back into the
 * animator, so generation_ tells a running step that its state was entered anew.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/PicturePace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace fv {
namespace {

// A frame far longer than a clip (a stall, a huge time scale) still fires each event a bounded
// number of times.
constexpr long kMaxLoopsPerStep = 8;

using Property = AnimationCurve::Property;

float ReadProperty(Transform* tr, Property property) {
  const Vector3 p = tr->localPosition(), s = tr->localScale();
  switch (property) {
    case Property::PositionX:
      return p.x;
    case Property::PositionY:
      return p.y;
    case Property::PositionZ:
      return p.z;
    case Property::ScaleX:
      return s.x;
    case Property::ScaleY:
      return s.y;
    case Property::ScaleZ:
      return s.z;
    case Property::Rotation:
      return tr->localRotation();
    case Property::Alpha: {
      auto* r = tr->gameObject()->GetComponent<SpriteRenderer>();
      return r ? r->alpha() : 1.0f;
    }
    case Property::Active:
      return tr->gameObject()->activeSelf() ? 1.0f : 0.0f;
  }
  return 0;
}

// Position and scale are set as whole vectors, so the current one is read first and a single axis
// replaced; the other axes keep what their own curves wrote.
void WriteProperty(Transform* tr, Property property, float v, const Transform* own) {
  Vector3 p = tr->localPosition(), s = tr->localScale();
  switch (property) {
    case Property::PositionX:
      p.x = v;
      tr->SetLocalPosition(p);
      break;
    case Property::PositionY:
      p.y = v;
      tr->SetLocalPosition(p);
      break;
    case Property::PositionZ:
      p.z = v;
      tr->SetLocalPosition(p);
      break;
    case Property::ScaleX:
      s.x = v;
      tr->SetLocalScale(s);
      break;
    case Property::ScaleY:
      s.y = v;
      tr->SetLocalScale(s);
      break;
    case Property::ScaleZ:
      s.z = v;
      tr->SetLocalScale(s);
      break;
    case Property::Rotation:
      tr->SetLocalRotation(v);
      break;
    case Property::Alpha:
      if (auto* r = tr->gameObject()->GetComponent<SpriteRenderer>()) r->SetAlpha(v);
      break;
    case Property::Active:
      // Switching off its own object would stop the animator that turns it back on.
      if (tr != own) tr->gameObject()->SetActive(v >= 0.5f);
      break;
  }
}

}  // namespace

Animator::Animator() {
  all_.push_back(this);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  controller_ = std::move(controller);
  ResetParameters();
}

Animator::~Animator() {
  std::erase(all_, this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Undoes the old controller's changes while rest_ still holds the values; the new controller
  // then records its own starting values.
  RestoreRest();
  rest_.clear();
  controller_ = std::move(controller);
  ResetParameters();
  // Without a controller or an object the state stays -1, which makes Tick and Apply return at
  // once; Awake can enter the default state later.
  state_ = -1;
  if (gameObject() && controller_) Enter(controller_->defaultState());
}

bool Animator::LoadController(const std::string& path) {
  auto c = AnimatorController::Load(path);
  if (!c) return false;
  SetController(std::move(c));
  return true;
}

void Animator::Awake() {
  AnimationSystem::Install();
  if (state_ < 0 && controller_) Enter(controller_->defaultState());
}

void Animator::OnEnable() {
  // OnDisable sets the flag when the object went inactive, so switching just the component off and
  // on resumes at the same time_.
  if (!rewindOnEnable_) return;
  rewindOnEnable_ = false;
  // Comes before Enter because the default clip may not move everything a later state moved. rest_
  // is not cleared, so the next rewind goes back to the same first values.
  RestoreRest();
  if (controller_) Enter(controller_->defaultState());
}

void Animator::OnDisable() {
  // Still enabled means the object went inactive, not that the component was switched off.
  // Parameters go back now rather than on the way in, so values set while hidden (or by an
  // earlier component's OnEnable) still count when it shows again.
  if (!enabled()) return;
  ResetParameters();
  rewindOnEnable_ = true;
}

void Animator::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const auto& [name, p] : controller_->parameters()) values_[name] = p.defaultValue;
}

// Restarts the clock even when `state` is already current. The new generation stops a FireEvents
// loop still running for the old entry, and Apply(true) shows the first pose without waiting for a
// sample moment.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  ended_ = false;
  ++generation_;
  Apply(true);
}

void Animator::Play(const std::string& state) {
  const int i = controller_ ? controller_->FindState(state) : -1;
  if (i < 0) {
    Log::WarnOnce(Where() + "/state/" + state,
                  Where() + ": no state named '" + state + "' to play");
    return;
  }
  Enter(i);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name
                                    : none;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const float length = controller_->states()[static_cast<size_t>(state_)].clip.length;
  // time_ is neither wrapped nor clamped, so 3 seconds into a 2 second clip gives 1.5. A clip
  // without length counts as finished, so an exit time of up to 1 passes at once.
  return length > 0 ? time_ / length : 1.0f;
}

// Checks name and type against the controller, and returns null after a warning if they do not
// fit. Otherwise the result points into values_ or, with nothing stored there, at the controller's
// default.
const int* Animator::FindParameter(const std::string& name, AnimatorParameter::Type type,
                                   const char* use) const {
  const AnimatorParameter* p = nullptr;
  if (controller_) {
    auto it = controller_->parameters().find(name);
    if (it != controller_->parameters().end()) p = &it->second;
  }
  const char* wanted = type == AnimatorParameter::Type::Bool ? "bool" : "integer";
  if (!p || p->type != type) {
    Log::WarnOnce(Where() + "/param/" + name,
                  Where() + ": " + use + " of " + wanted + " parameter '" + name + "', which " +
                      (p ? "has the other type" : "the controller does not have"));
    return nullptr;
  }
  auto v = values_.find(name);
  return v == values_.end() ? &p->defaultValue : &v->second;
}

int* Animator::FindParameter(const std::string& name, AnimatorParameter::Type type,
                             const char* use) {
  // The const overload checks and warns, but its result may be the shared controller's default, so
  // the writable value is taken from values_.
  if (!std::as_const(*this).FindParameter(name, type, use)) return nullptr;
  return &values_[name];
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int* v = FindParameter(name, AnimatorParameter::Type::Bool, "SetBool")) *v = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int* v = FindParameter(name, AnimatorParameter::Type::Bool, "GetBool");
  return v && *v != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (int* v = FindParameter(name, AnimatorParameter::Type::Int, "SetInteger")) *v = value;
}

int Animator::GetInteger(const std::string& name) const {
  const int* v = FindParameter(name, AnimatorParameter::Type::Int, "GetInteger");
  return v ? *v : 0;
}

bool Animator::TryTransition() {
  const auto& transitions = controller_->transitions();
  // Pass 0 tries the any-state transitions (from is -1), pass 1 those leaving the current state.
  // The first that holds wins, so a step takes at most one transition.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      // Otherwise an any-state condition that stays true would restart its own state on each step.
      if (t.from == -1 && t.to == state_ && !t.toSelf) continue;
      if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
      const bool holds =
          std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
            auto v = values_.find(c.parameter);
            return c.Holds(v == values_.end() ? 0 : v->second);
          });
      if (!holds) continue;
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Tick(float seconds) {
  if (!controller_ || state_ < 0) return;
  TryTransition();
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
  const float from = time_;
  // Clamped at 0, so a negative speed holds the clip instead of running it backwards.
  time_ += std::max(0.0f, seconds * speed * st.speed);
  // False can mean the animator was destroyed by a handler, so no member may be touched after it.
  if (!FireEvents(from, time_)) return;
  Apply(false);
}

bool Animator::FireEvents(float from, float to) {
  const AnimationClip& clip = controller_->states()[static_cast<size_t>(state_)].clip;
  if (clip.events.empty() || to <= from) return true;
  // A handler may destroy this animator, so `fire` tests `self` before it reads a member.
  const Ref<Animator> self(this);
  const unsigned generation = generation_;
  // Calls one event; false once this animator should stop: destroyed, switched off, or moved
  // to another state by the handler.
  auto fire = [&](const AnimationEvent& e) {
    auto* events = gameObject()->GetComponent<AnimationEvents>();
    if (!events || !events->Call(e.name)) {
      const std::string where = Where();
      Log::WarnOnce(where + "/event/" + e.name,
                    where + ": nothing registered for the animation event '" + e.name + "'");
    }
    return self && generation_ == generation && isActiveAndEnabled();
  };

  const float length = clip.length;
  if (length <= 0) {
    // A state without duration fires its events on its first step.
    if (from > 0) return true;
    for (const AnimationEvent& e : clip.events)
      if (!fire(e)) return false;
    return true;
  }
  if (clip.loop) {
    // The loops that the two ends of the step fall in. With length 1, a step from 0.9 to 1.3
    // covers loops 0 and 1: an event at 0.25 is skipped in loop 0 and fires at 1.25.
    const long first = static_cast<long>(std::floor(from / length));
    const long last =
        std::min(static_cast<long>(std::floor(to / length)), first + kMaxLoopsPerStep);
    for (long k = first; k <= last; ++k) {
      const float base = static_cast<float>(k) * length;
      for (const AnimationEvent& e : clip.events) {
        const float at = base + e.time;
        if (at >= from && at < to && !fire(e)) return false;
      }
    }
    return true;
  }
  if (ended_) return true;
  // With length 1 and a step from 0.9 to 1.0, an event at 1.0 is not before `to`, so reachesEnd
  // lets it fire. The next step starts at 1.0 and would match it again if ended_ did not stop it.
  const bool reachesEnd = to >= length;
  // Set before the handlers run: one that enters a state clears ended_, and a later write here
  // would spoil that.
  ended_ = reachesEnd;
  for (const AnimationEvent& e : clip.events)
    if (e.time >= from && (e.time < to || reachesEnd) && !fire(e)) return false;
  return true;
}

void Animator::Apply(bool now) {
  if (!controller_ || state_ < 0 || !gameObject()) return;
  const AnimationClip& clip = controller_->states()[static_cast<size_t>(state_)].clip;
  if (clip.sampleRate > 0) {
    // Every sampled animator moves on the same moments of one clock, so a village of them
    // changes a few frames a second rather than each in frames of its own.
    const long moment = PicturePace::MomentAt(Time::time(), clip.sampleRate);
    // Just the picture waits; Tick has already moved time_ on and fired the events.
    if (!now && moment == sampledAt_) return;
    sampledAt_ = moment;
  }
  float t = 0;
  // Five seconds into a 2 second clip shows the pose at 1 if it loops and at 2, its end, if it
  // does not. Without a length the pose is the one at 0.
  if (clip.length > 0) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);

  auto target = [&](const std::string& path) -> Transform* {
    if (path.empty()) return transform();
    Transform* found = transform()->Find(path);
    if (!found)
      Log::WarnOnce(Where() + "/path/" + path, Where() + ": no child '" + path + "' to animate");
    return found;
  };

  if (!clip.frames.empty()) {
    if (Transform* tr = target(clip.framesPath)) {
      if (auto* r = tr->gameObject()->GetComponent<SpriteRenderer>()) {
        const auto& sprite = clip.FrameSprite(clip.FrameAt(t));
        if (r->sprite() != sprite) r->SetSprite(sprite);
      } else {
        Log::WarnOnce(Where() + "/renderer/" + clip.framesPath,
                      Where() + ": sprite frames need a SpriteRenderer on '" +
                          tr->gameObject()->name() + "'");
      }
    }
  }
  for (const AnimationCurve& c : clip.curves) {
    Transform* tr = target(c.path);
    if (!tr) continue;
    const float v = c.Sample(t);
    // Has to come before the write, or the animated value would be remembered as the original.
    KeepRest(c.path, c.property, tr);
    WriteProperty(tr, c.property, v, transform());
  }
}

void Animator::KeepRest(const std::string& path, AnimationCurve::Property property,
                        Transform* target) {
  // Entries are shared by all states of the controller, so a property one state has moved is not
  // saved again, already changed, by the next.
  for (const Rest& r : rest_)
    if (r.property == property && r.path == path) return;
  rest_.push_back({path, property, ReadProperty(target, property)});
}

void Animator::RestoreRest() {
  if (!gameObject()) return;
  for (const Rest& r : rest_) {
    // The child is looked up afresh by path, and one that can no longer be found is skipped.
    Transform* tr = r.path.empty() ? transform() : transform()->Find(r.path);
    if (tr) WriteProperty(tr, r.property, r.value, transform());
  }
}

std::string Animator::Where() const {
  std::string s = "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
  if (controller_) s += " (" + controller_->file() + ")";
  return s;
}

}  // namespace fv
