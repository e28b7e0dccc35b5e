/*
 * Keeps an object's active state and carries its changes to components and children. Each object
 * caches whether it and its parents are active; SetActive refreshes that cache through the
 * subtree, then has the Scene wake, enable or disable the components. While the scene is batching,
 * waking waits for the batch to close.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"

namespace fv {

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : scene_(scene), name_(std::move(name)) {
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->awoken_ = true;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  Expire();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children: under an
  // inactive parent, a child with activeSelf_ true still gets false.
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive =
      !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
  activeSelf_ = active;
  // Up to date for the whole subtree before any component hears of the change.
  if (parentActive) RefreshActiveInHierarchy();
  Redraw::Mark();
  if (parentActive && !destroyPending_) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (scene_->batching() && nowActive) return;  // the batch wakes everything when it closes
  // Callbacks may add components and make the vector reallocate, so the loop goes by index and
  // checks the size each turn.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c == transform_ || c->destroyPending_) continue;
    if (nowActive) {
      scene_->Wake(c);
      if (c->enabled_) scene_->Enable(c);
    } else {
      scene_->Disable(c);
    }
  }
  // Children may be re-parented by the callbacks above: walk a copy.
  const std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    // A child switched off by its own flag is inactive before and after, so its subtree hears
    // nothing.
    if (go->activeSelf_ && !go->destroyPending_) go->PropagateActivation(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  Redraw::Mark();
  if (scene_->batching()) return;
  if (activeInHierarchy()) {
    scene_->Wake(c);
    if (c->enabled_) scene_->Enable(c);
  }
}

}  // namespace fv
