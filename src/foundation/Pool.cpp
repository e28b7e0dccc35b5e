/*
 * Recycles objects through a queue: a request takes the front object if it is inactive, or clones
 * one, and puts the result at the back. Deactivating an object is all it takes to return it.
 */
#include "foundation/Pool.h"

namespace flint {

void Pool::Initialize(fv::Transform* parentTransform) {
  queue.clear();
  parent = parentTransform;
  for (int i = 0; i < size; ++i) queue.push_back(Clone());
}

fv::GameObject* Pool::Clone() {
  fv::GameObject* go = fv::Instantiate(*template_, parent);
  go->SetName(template_->name());
  go->SetActive(false);
  return go;
}

fv::GameObject* Pool::AvailableObject() {
  // An object destroyed from outside is simply forgotten.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  fv::GameObject* obj = nullptr;
  // When the front is busy it stays there and the clone joins the back, so the queue grows by one.
  if (queue.empty() || queue.front()->activeSelf()) {
    obj = Clone();
  } else {
    obj = queue.front().get();
    queue.pop_front();
  }
  queue.push_back(obj);
  return obj;
}

fv::GameObject* Pool::PreparedObject() {
  fv::GameObject* obj = AvailableObject();
  obj->SetActive(true);
  return obj;
}

fv::GameObject* Pool::PreparedObjectHide() {
  // Still inactive, the object counts as free and can be handed out again once it reaches the
  // front, so activate it before then.
  return AvailableObject();
}

fv::GameObject* Pool::PreparedObject(fv::Vector3 position) {
  fv::GameObject* obj = AvailableObject();
  obj->transform()->SetPosition(position);
  obj->SetActive(true);
  return obj;
}

fv::GameObject* Pool::PreparedObjectHide(fv::Vector3 position) {
  fv::GameObject* obj = AvailableObject();
  obj->transform()->SetPosition(position);
  return obj;
}

fv::GameObject* Pool::PreparedObject(fv::Vector3 position, float rotation) {
  fv::GameObject* obj = AvailableObject();
  obj->SetActive(true);
  obj->transform()->SetPosition(position);
  obj->transform()->SetRotation(rotation);
  return obj;
}

fv::GameObject* Pool::PreparedObject(fv::Vector3 position, float rotation, fv::Vector3 localScale) {
  fv::GameObject* obj = PreparedObject(position, rotation);
  // The other forms leave the scale as its last user set it.
  obj->transform()->SetLocalScale(localScale);
  return obj;
}

}  // namespace flint
