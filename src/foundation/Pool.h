#pragma once
// A pool of ready objects of one template, handed out and given back by deactivation.

#include <deque>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace flint {

// Never shrinks; grows by one whenever the object at its front is still in use. Only the front
// is examined, so a long-lived object there makes every request build a new one.
class Pool {
 public:
  Pool() = default;
  Pool(const fv::Template* t, int poolSize) : template_(t), size(poolSize) {}

  const fv::Template* Template() const { return template_; }
  int Size() const { return size; }
  // Every object the pool ever made.
  int RunTimeSize() const { return static_cast<int>(queue.size()); }

  // Creates the queue under `parentTransform` and fills it with `size` inactive objects.
  void Initialize(fv::Transform* parentTransform);
  // A new inactive object named exactly after the template.
  fv::GameObject* Clone();
  // The next object to hand out: the front one if free, else a new one; it goes to the back.
  fv::GameObject* AvailableObject();

  fv::GameObject* PreparedObject();
  fv::GameObject* PreparedObjectHide();
  fv::GameObject* PreparedObject(fv::Vector3 position);
  fv::GameObject* PreparedObjectHide(fv::Vector3 position);
  fv::GameObject* PreparedObject(fv::Vector3 position, float rotation);
  fv::GameObject* PreparedObject(fv::Vector3 position, float rotation, fv::Vector3 localScale);

  const fv::Template* template_ = nullptr;
  int size = 1;
  fv::Transform* parent = nullptr;
  std::deque<fv::Ref<fv::GameObject>> queue;
};

}  // namespace flint
