#pragma once
// The base of every behaviour attached to a GameObject.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace fv {

class GameObject;
class Transform;
class Collider2D;

// A behaviour on a GameObject. The engine calls the lifecycle operations in a fixed order:
// Awake once on creation, OnEnable each time it becomes active and enabled, Start once before
// its first frame, then Update and LateUpdate every frame, OnDisable when it stops being
// active, OnDestroy before removal.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // Short type name for listings (--list-objects), e.g. "Button".
  virtual const char* TypeName() const { return "Component"; }

  // Enabled components receive frame calls; a disabled one keeps its state.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Destroyed this frame, still there until the end-of-frame flush.
  bool destroyPending() const { return destroyPending_; }
  // A small mark of the component's type, for the passes that look at every component of
  // every element each frame (the interface's drawing and raycasts), where a dynamic_cast
  // would be most of their cost. 0 unless a module gives its own types one.
  uint8_t kind() const { return kind_; }

  // Scheduler by operation name, on the game clock.
  void Invoke(const std::string& name, double delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, double delay, double period,
                       std::function<void()> fn);
  bool IsInvoking(const std::string& name) const;
  // Game seconds until the call `name` is next due; none when it is not invoking.
  std::optional<double> InvokeTimeLeft(const std::string& name) const;
  bool IsInvoking() const;
  void CancelInvoke(const std::string& name);
  void CancelInvoke();

  // Lifecycle. Overridden by behaviours; the defaults do nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that they do nothing, so the scene stops calling them every frame.
  virtual void Update() { quietUpdate_ = true; }
  virtual void LateUpdate() { quietLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  void SetKind(uint8_t kind) { kind_ = kind; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool quietUpdate_ = false;
  bool quietLateUpdate_ = false;
  uint8_t kind_ = 0;
  int creationIndex_ = 0;
};

}  // namespace fv
