#pragma once
// A scene: the objects of one level, in creation order, and the per-frame passes over them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace fv {

// Owns its GameObjects. Objects are kept in creation order, which is also the order of every
// lifecycle pass and of FindObjectsOfType.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // Creates an object under `parent` (null: a root). TTransform lets UI objects carry a
  // rectangle transform.
  template <class TTransform = Transform>
  GameObject* CreateObject(std::string name, Transform* parent = nullptr) {
    return Adopt(std::move(name), std::make_unique<TTransform>(), parent);
  }
  GameObject* Adopt(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

  // Root objects in their sibling order.
  const std::vector<Transform*>& roots() const { return roots_; }
  // Every live object in creation order.
  std::vector<GameObject*> objects() const;

  // Within a batch, Awake and OnEnable of new components wait until the outermost batch ends,
  // so a builder can set every field before any component wakes.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool batching() const { return batchDepth_ > 0; }

  // Marks for removal at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  // Frame passes, called by the Engine in its fixed order.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  // Calls `fn` on every awake, live component (application pause and quit).
  template <class F>
  void ForEachAwakeComponent(F&& fn) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && !c->destroyPending_) fn(c);
    }
  }

  template <class T>
  void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  // First object by name; a path "A/B" finds A anywhere, then its child B.
  GameObject* Find(std::string_view path, bool includeInactive = false) const;

  // A builder that cannot wire what it lays out (an object it hands to another is missing)
  // says so here. The load then fails loudly, each fault in the log and LoadScene false,
  // rather than running a scene where a tap silently does nothing.
  void ReportBuildFault(std::string fault) { buildFaults_.push_back(std::move(fault)); }
  const std::vector<std::string>& buildFaults() const { return buildFaults_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  friend class Component;
  void Register(Component* c);
  void QueueStart(Component* c) { startQueue_.push_back(c); }
  void Wake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void RemoveRoot(Transform* t);
  // The components that can be due an Update or a LateUpdate, by index into components_.
  void RebuildRunLists();
  template <class Call>
  void RunPass(std::vector<uint32_t>& list, Call call);
  // Moves an object subtree (a root) from this scene to `target`.
  void TransferRoot(GameObject* root, Scene& target);

  std::string name_;
  std::vector<std::string> buildFaults_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // behaviours in creation order; null once removed
  std::vector<uint32_t> updaters_;
  std::vector<uint32_t> lateUpdaters_;
  bool runListsStale_ = true;
  bool joinedMidPass_ = false;
  std::vector<Component*> pendingWake_;
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  int batchDepth_ = 0;
  int nextComponentIndex_ = 0;
  bool compactNeeded_ = false;
  bool tearingDown_ = false;
};

// Opens a build batch for the scope.
class BuildBatch {
 public:
  explicit BuildBatch(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
  ~BuildBatch() { scene_.EndBatch(); }
  BuildBatch(const BuildBatch&) = delete;
  BuildBatch& operator=(const BuildBatch&) = delete;

 private:
  Scene& scene_;
};

}  // namespace fv
