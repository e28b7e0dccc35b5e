#pragma once
// The operations an object's animations may call by name.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fv {

// Named operations of the components on one object. A component registers what its clips may
// call, usually in Awake:
//
//   AnimationEvents::Register(this, "Harvest", [this] { Harvest(); });
//
// An Animator on the same object calls every handler registered under an event's name. A
// handler whose component has been destroyed is skipped, so the lambda's `this` never dangles.
class AnimationEvents : public Component {
 public:
  const char* TypeName() const override { return "AnimationEvents"; }

  // Registers `fn` under `name` on the object of `owner`, adding the registry there if needed.
  static void Register(Component* owner, const std::string& name, std::function<void()> fn);
  // Adds a handler owned by `owner` (which must live on this object to be safe).
  void Add(Component* owner, const std::string& name, std::function<void()> fn);
  // Calls every live handler of `name`; false when there is none.
  bool Call(const std::string& name);
  bool Has(const std::string& name) const;

 private:
  struct Handler {
    Ref<Component> owner;
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Handler> handlers_;
};

}  // namespace fv
