#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Redraw.h"

namespace fv {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // No frame pass runs again, and the lists need not be searched for every dying component.
  updaters_.clear();
  lateUpdaters_.clear();
  // Roots last-to-first mirrors creation: children and later objects go before what they
  // were built on.
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
}

GameObject* Scene::Adopt(std::string name, std::unique_ptr<Transform> transform,
                         Transform* parent) {
  auto owned =
      std::unique_ptr<GameObject>(new GameObject(this, std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  Transform* t = go->transform();
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
  } else {
    roots_.push_back(t);
  }
  go->RefreshActiveInHierarchy();
  // Rectangle transforms derive their local position from the parent's rectangle.
  t->OnHierarchyChanged();
  return go;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o && !o->destroyPending_) out.push_back(o.get());
  return out;
}

void Scene::Register(Component* c) {
  c->creationIndex_ = nextComponentIndex_++;
  components_.push_back(c);
  if (batching()) pendingWake_.push_back(c);
}

void Scene::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Waking may open batches of its own (Instantiate inside Awake): take the list first.
  std::vector<Component*> pending;
  pending.swap(pendingWake_);
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (Ref<Component>& ref : refs) {
    Component* c = ref.get();
    if (!c || c->destroyPending_ || !c->gameObject()->activeInHierarchy()) continue;
    Wake(c);
    if (c->enabled_) Enable(c);
  }
}

void Scene::Wake(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  c->Awake();
}

void Scene::Enable(Component* c) {
  if (c->enabledCalled_ || !c->awoken_ || c->destroyPending_) return;
  c->enabledCalled_ = true;
  if (!c->started_) QueueStart(c);
  c->OnEnable();
}

void Scene::Disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Scene::RunStart() {
  if (startQueue_.empty()) return;
  std::vector<Component*> queue;
  queue.swap(startQueue_);
  std::vector<Ref<Component>> refs(queue.begin(), queue.end());
  std::vector<Component*> started;
  for (Ref<Component>& ref : refs) {
    Component* c = ref.get();
    if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
    started.push_back(c);
  }
  // Only started components take frame calls, so the passes walk those and not the thousands
  // that wait under closed panels; they keep creation order, as the calls always had.
  if (started.empty()) return;
  std::sort(started.begin(), started.end(), [](const Component* a, const Component* b) {
    return a->creationIndex_ < b->creationIndex_;
  });
  for (std::vector<Component*>* list : {&updaters_, &lateUpdaters_}) {
    std::erase(*list, nullptr);
    const size_t before = list->size();
    list->insert(list->end(), started.begin(), started.end());
    std::inplace_merge(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(before),
                       list->end(), [](const Component* a, const Component* b) {
                         return a->creationIndex_ < b->creationIndex_;
                       });
  }
}

bool Scene::Runs(const Component* c) {
  return c && c->started_ && c->enabledCalled_ && !c->destroyPending_ &&
         !c->gameObject_->destroyPending_;
}

void Scene::RunUpdate() {
  bool dropped = false;
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (!Runs(c)) continue;
    c->Update();
    // A type without frame work leaves the list; the call may have moved the component out of
    // this scene, which nulls its entry.
    if (updaters_[i] == c && c->noUpdate_) {
      updaters_[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(updaters_, nullptr);
}

void Scene::RunLateUpdate() {
  bool dropped = false;
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (!Runs(c)) continue;
    c->LateUpdate();
    if (lateUpdaters_[i] == c && c->noLateUpdate_) {
      lateUpdaters_[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(lateUpdaters_, nullptr);
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  destroyQueue_.push_back(object);
  // Mark the subtree so nothing in it runs again this frame.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->destroyPending_ = true;
    for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
  }
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (component == component->gameObject()->transform()) {
    Destroy(component->gameObject());
    return;
  }
  component->destroyPending_ = true;
  destroyComponentQueue_.push_back(component);
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more: loop until the queues stay empty.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponentQueue_);
    for (Ref<Component>& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (Ref<GameObject>& ref : objs)
      if (GameObject* go = ref.get()) DestroyNow(go);
  }
  if (compactNeeded_) Compact();
}

void Scene::DestroyComponentNow(Component* c) {
  Redraw::Mark();
  Disable(c);
  if (c->awoken_) c->OnDestroy();
  GameObject* go = c->gameObject();
  Unlist(c);
  auto& list = go->components_;
  auto owned = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (owned != list.end()) {
    std::unique_ptr<Component> dying = std::move(*owned);
    list.erase(owned);
    dying->Expire();
  }
}

void Scene::DestroyNow(GameObject* object) {
  Redraw::Mark();
  // Children first, last child first, so a parent still exists while its children go.
  while (!object->transform()->children().empty())
    DestroyNow(object->transform()->children().back()->gameObject());
  object->destroyPending_ = true;
  for (auto& c : object->components_) {
    if (c.get() == object->transform()) continue;
    Disable(c.get());
  }
  for (auto& c : object->components_) {
    if (c.get() == object->transform() || !c->awoken_) continue;
    c->destroyPending_ = true;
    c->OnDestroy();
  }
  Transform* t = object->transform();
  if (t->parent_) {
    std::erase(t->parent_->children_, t);
  } else {
    RemoveRoot(t);
  }
  for (auto& c : object->components_) {
    Unlist(c.get());
    c->Expire();
  }
  auto owned = std::find_if(objects_.begin(), objects_.end(),
                            [object](const auto& p) { return p.get() == object; });
  if (owned != objects_.end()) owned->reset();
  if (tearingDown_) Compact();
}

void Scene::Unlist(Component* c) {
  for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_}) {
    auto it = std::find(list->begin(), list->end(), c);
    if (it != list->end()) *it = nullptr;
  }
  compactNeeded_ = true;
}

void Scene::Compact() {
  for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_})
    std::erase(*list, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
  compactNeeded_ = false;
}

void Scene::RemoveRoot(Transform* t) {
  std::erase(roots_, t);
}

void Scene::TransferRoot(GameObject* root, Scene& target) {
  if (root->transform()->parent_) root->transform()->SetParent(nullptr, true);
  RemoveRoot(root->transform());
  target.roots_.push_back(root->transform());
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    auto owned = std::find_if(objects_.begin(), objects_.end(),
                              [go](const auto& p) { return p.get() == go; });
    if (owned != objects_.end()) {
      target.objects_.push_back(std::move(*owned));
      compactNeeded_ = true;
    }
    go->scene_ = &target;
    for (auto& c : go->components_) {
      if (c.get() == go->transform()) continue;
      Unlist(c.get());
      // Ordered after everything the target scene made so far, as its list has it.
      c->creationIndex_ = target.nextComponentIndex_++;
      target.components_.push_back(c.get());
      if (c->started_ && !c->noUpdate_) target.updaters_.push_back(c.get());
      if (c->started_ && !c->noLateUpdate_) target.lateUpdaters_.push_back(c.get());
      if (c->enabledCalled_ && !c->started_) target.startQueue_.push_back(c.get());
    }
    for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
  }
  Compact();
}

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o || o->destroyPending_ || o->name() != head) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform()->Find(path.substr(slash + 1)))
      if (includeInactive || t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

}  // namespace fv
