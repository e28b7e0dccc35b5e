/*
 * Drives the objects and components of one scene from creation to deletion. A registered component
 * is woken, then enabled, which queues its Start; once started it enters the run lists that the
 * update passes walk. Destroy only marks and queues, and FlushDestroyed does the deleting after
 * the passes. The run lists hold indexes into components_, so a deleted component leaves a null
 * slot there until the list is compacted, and whatever changes who is due sets runListsStale_.
 * Game code called from here may create, disable or destroy others, so queues are swapped out
 * before they are walked.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Redraw.h"

namespace fv {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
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
  // The object is linked into the tree before the two calls below, so both already see its parent.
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

// Returns a fresh list, so a caller may create or destroy objects while walking it. Slots emptied
// by DestroyNow and objects waiting for the flush are left out.
std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o && !o->destroyPending_) out.push_back(o.get());
  return out;
}

// Outside a batch this only lists the component; waking it is left to the caller.
void Scene::Register(Component* c) {
  c->creationIndex_ = nextComponentIndex_++;
  components_.push_back(c);
  if (batching()) pendingWake_.push_back(c);
}

void Scene::EndBatch() {
  // Only the outermost end goes on: with two nested batches the inner end takes the depth from 2
  // to 1 and returns, the outer takes it to 0 and wakes everything.
  if (--batchDepth_ > 0) return;
  // Waking may open batches of its own (Instantiate inside Awake): take the list first.
  std::vector<Component*> pending;
  pending.swap(pendingWake_);
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (Ref<Component>& ref : refs) {
    Component* c = ref.get();
    // A component under an inactive object drops out of the list without waking; this function
    // does not come back to it.
    if (!c || c->destroyPending_ || !c->gameObject()->activeInHierarchy()) continue;
    Wake(c);
    if (c->enabled_) Enable(c);
  }
}

void Scene::Wake(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  c->awoken_ = true;
  c->Awake();
}

// Does nothing before Awake or when already enabled, so OnEnable and OnDisable strictly alternate.
void Scene::Enable(Component* c) {
  if (c->enabledCalled_ || !c->awoken_ || c->destroyPending_) return;
  c->enabledCalled_ = true;
  runListsStale_ = true;
  // Started before, it may be due this very pass, as a later component in creation order.
  if (c->started_) joinedMidPass_ = true;
  // Switching off and on before the first Start queues the component twice; RunStart skips the
  // second entry because started_ is set by then.
  if (!c->started_) QueueStart(c);
  c->OnEnable();
}

void Scene::Disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  runListsStale_ = true;
  c->OnDisable();
}

void Scene::RunStart() {
  if (startQueue_.empty()) return;
  std::vector<Component*> queue;
  // Components enabled by a Start below land in the emptied queue and wait for the next RunStart.
  queue.swap(startQueue_);
  std::vector<Ref<Component>> refs(queue.begin(), queue.end());
  for (Ref<Component>& ref : refs) {
    Component* c = ref.get();
    if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    runListsStale_ = true;
    c->Start();
  }
}

// Scans components_ from front to back, so both lists come out in ascending order, which the
// binary search in RunPass depends on.
void Scene::RebuildRunLists() {
  updaters_.clear();
  lateUpdaters_.clear();
  for (size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i];
    if (!c || !c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
    if (!c->quietUpdate_) updaters_.push_back(static_cast<uint32_t>(i));
    if (!c->quietLateUpdate_) lateUpdaters_.push_back(static_cast<uint32_t>(i));
  }
  runListsStale_ = false;
}

template <class Call>
void Scene::RunPass(std::vector<uint32_t>& list, Call call) {
  if (runListsStale_) RebuildRunLists();
  // Whatever was switched on before the pass is in the list by now, so from here the flag reports
  // only what the calls below switch on.
  joinedMidPass_ = false;
  // The components that can be due, in creation order: most of a scene sits in hidden panels,
  // and most behaviours have no per-frame work. New components are appended and have not
  // started, so they wait for the next frame as before.
  for (size_t k = 0; k < list.size(); ++k) {
    const uint32_t index = list[k];
    Component* c = index < components_.size() ? components_[index] : nullptr;
    // Checked again at each turn, since an earlier call in this pass may have disabled or
    // destroyed the component after the list was built.
    if (c && c->started_ && c->enabledCalled_ && !c->destroyPending_ &&
        !c->gameObject_->destroyPending_)
      call(c);
    if (joinedMidPass_) {
      // A component switched on by this one is due later in the same pass, as every component
      // after this one in creation order is.
      joinedMidPass_ = false;
      RebuildRunLists();
      // Say the list is 2, 5, 9 and component 5 switches on 3 and 7. The rebuilt list is 2, 3, 5,
      // 7, 9 and the search gives position 3, so 7 runs next and 3 waits for the next frame.
      // Should the search give 0, the decrement wraps and the loop's increment brings it back to
      // 0.
      k = static_cast<size_t>(std::upper_bound(list.begin(), list.end(), index) - list.begin());
      --k;  // the loop steps onto it
    }
  }
}

void Scene::RunUpdate() {
  RunPass(updaters_, [this](Component* c) {
    c->Update();
    // The default does nothing and says so: the next list leaves it out.
    if (c->quietUpdate_) runListsStale_ = true;
  });
}

void Scene::RunLateUpdate() {
  RunPass(lateUpdaters_, [this](Component* c) {
    c->LateUpdate();
    if (c->quietLateUpdate_) runListsStale_ = true;
  });
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Only the top object is queued, because DestroyNow takes its children along.
  destroyQueue_.push_back(object);
  // Mark the subtree so nothing in it runs again this frame.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // The mark goes on the objects, not on their components, which is why RunPass looks at both
    // flags.
    go->destroyPending_ = true;
    for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
  }
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // A transform cannot go alone; destroying it destroys its object.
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
    // An entry already deleted along with something else reads as null here and is skipped.
    for (Ref<Component>& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (Ref<GameObject>& ref : objs)
      if (GameObject* go = ref.get()) DestroyNow(go);
  }
  if (compactNeeded_) {
    std::erase(components_, nullptr);
    // Compacting shifts the indexes, so the run lists must be rebuilt before their next use.
    runListsStale_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    compactNeeded_ = false;
  }
}

void Scene::DestroyComponentNow(Component* c) {
  Redraw::Mark();
  Disable(c);
  if (c->awoken_) c->OnDestroy();
  GameObject* go = c->gameObject();
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) *it = nullptr;
  compactNeeded_ = true;
  auto& list = go->components_;
  auto owned = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (owned != list.end()) {
    // Taken out of the object's list first, then expired, so every Ref reads null before the
    // destructor runs at the end of this block.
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
  // All components are disabled before any gets OnDestroy, so each OnDisable still finds its
  // neighbours undestroyed.
  for (auto& c : object->components_) {
    if (c.get() == object->transform()) continue;
    Disable(c.get());
  }
  for (auto& c : object->components_) {
    if (c.get() == object->transform() || !c->awoken_) continue;
    c->destroyPending_ = true;
    c->OnDestroy();
  }
  // Unlinking is what lets the loop over children above and the one in the scene's destructor come
  // to an end.
  Transform* t = object->transform();
  if (t->parent_) {
    std::erase(t->parent_->children_, t);
  } else {
    RemoveRoot(t);
  }
  for (auto& c : object->components_) {
    auto it = std::find(components_.begin(), components_.end(), c.get());
    if (it != components_.end()) *it = nullptr;
    c->Expire();
  }
  compactNeeded_ = true;
  auto owned = std::find_if(objects_.begin(), objects_.end(),
                            [object](const auto& p) { return p.get() == object; });
  if (owned != objects_.end()) owned->reset();
  // No flush follows a teardown, so the empty slots are removed at once.
  if (tearingDown_) {
    std::erase(components_, nullptr);
    runListsStale_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
  }
}

void Scene::RemoveRoot(Transform* t) {
  std::erase(roots_, t);
}

void Scene::TransferRoot(GameObject* root, Scene& target) {
  // The target lists the object as a root, so it must leave its parent first.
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
      // Only ownership moves; the object keeps its address, so pointers and Refs to it stay valid.
      target.objects_.push_back(std::move(*owned));
      compactNeeded_ = true;
    }
    go->scene_ = &target;
    for (auto& c : go->components_) {
      if (c.get() == go->transform()) continue;
      auto it = std::find(components_.begin(), components_.end(), c.get());
      if (it != components_.end()) *it = nullptr;
      // Appended, so these components run after those the target already has.
      target.components_.push_back(c.get());
      // Queued with the target too, so a Start still due is reached by the target's RunStart.
      if (c->enabledCalled_ && !c->started_) target.startQueue_.push_back(c.get());
    }
    for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
  std::erase(components_, nullptr);
  runListsStale_ = true;
  target.runListsStale_ = true;
}

// For "A/B/C" the head is "A" and the rest, "B/C", is looked up below it. An "A" without such a
// descendant does not end the search; the next object of that name is tried. Unless inactive ones
// are wanted, both the head and the object found must be active.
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
