/*
 * Gives a component its view of its object and hands its work on: enabling and disabling go to the
 * Scene, timed calls to the Scheduler, keyed by the component's own pointer and a name.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace fv {

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Redraw::Mark();
  // Before Awake only the flag is stored; GameObject reads it after waking the component and
  // enables it if the flag is still set.
  if (!gameObject_ || !awoken_ || destroyPending_) return;
  Scene* scene = gameObject_->scene();
  // Under an inactive object nothing is called yet: PropagateActivation reads the flag once the
  // object turns active.
  if (enabled && gameObject_->activeInHierarchy()) scene->Enable(this);
  if (!enabled) scene->Disable(this);
}

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
  Scheduler::Add(this, name, delay, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, double delay, double period,
                                std::function<void()> fn) {
  Scheduler::Add(this, name, delay, period, std::move(fn));
}

bool Component::IsInvoking(const std::string& name) const {
  return Scheduler::IsPending(this, &name);
}
std::optional<double> Component::InvokeTimeLeft(const std::string& name) const {
  return Scheduler::TimeLeft(this, name);
}
bool Component::IsInvoking() const {
  return Scheduler::IsPending(this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
  Scheduler::Cancel(this, &name);
}
void Component::CancelInvoke() {
  Scheduler::Cancel(this, nullptr);
}

}  // namespace fv
