/*
 * Keeps an object's named callbacks in a list and runs those that match a name, in the order they
 * were added; several may share one name.
 */
#include "platform/anim/AnimationEvents.h"

#include "platform/core/GameObject.h"

namespace fv {

void AnimationEvents::Register(Component* owner, const std::string& name,
                               std::function<void()> fn) {
  GameObject* go = owner->gameObject();
  AnimationEvents* events = go->GetComponent<AnimationEvents>();
  if (!events) events = go->AddComponent<AnimationEvents>();
  events->Add(owner, name, std::move(fn));
}

void AnimationEvents::Add(Component* owner, const std::string& name, std::function<void()> fn) {
  handlers_.push_back({owner, name, std::move(fn)});
}

bool AnimationEvents::Call(const std::string& name) {
  bool any = false;
  // By index and a copy of each handler: a handler may register more.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].name != name || !handlers_[i].owner) continue;
    any = true;
    // A handler may destroy this component. The handle then reads as null, and the loop ends
    // before it touches handlers_ again; `any` is a local, so it can still be returned.
    Ref<AnimationEvents> self(this);
    std::function<void()> fn = handlers_[i].fn;
    fn();
    if (!self) break;
  }
  return any;
}

bool AnimationEvents::Has(const std::string& name) const {
  for (const Handler& h : handlers_)
    if (h.name == name && h.owner) return true;
  return false;
}

}  // namespace fv
