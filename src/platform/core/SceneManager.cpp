/*
 * Holds the scene builders by name and at most two scenes: the active one, replaced on each load,
 * and a persistent one that outlives loads. LoadScene switches at once, while LoadSceneAsync
 * leaves a request that ProcessPendingLoad carries out over later frames; both end in Activate.
 * Creation and destruction are passed on to the scene concerned.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

namespace fv {

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return builders_.count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

Scene* SceneManager::ActiveScene() {
  return active_.get();
}

// Made on first use, and again on the first use after Reset.
Scene& SceneManager::PersistentScene() {
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  return *persistent_;
}

bool SceneManager::Activate(const std::string& name) {
  // The old scene's objects go first (OnDisable/OnDestroy), then the new one is built.
  active_.reset();
  active_ = std::make_unique<Scene>(name);
  Log::Info("loading scene {}", name);
  {
    // The inner scope ends the batch, and so runs Awake and OnEnable, before the faults are read;
    // a fault reported from an Awake counts too.
    BuildBatch batch(*active_);
    builders_.at(name)(*active_);
  }
  for (const std::string& fault : active_->buildFaults())
    Log::Error("scene {} is built wrong: {}", name, fault);
  return active_->buildFaults().empty();
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("no scene named {} is registered", name);
    return false;
  }
  return Activate(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!IsRegistered(name)) {
    Log::Error("no scene named {} is registered", name);
    // Marked done though nothing loads, so a caller waiting on isDone does not wait for ever.
    op->isDone = true;
    return op;
  }
  pending_ = op;
  return op;
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  // One frame to "load", then wait for activation to be allowed.
  if (pending_->progress < 0.9f) {
    pending_->progress = 0.9f;
    return;
  }
  if (!pending_->allowSceneActivation) return;
  // Emptied before the builder runs, so a load requested during activation is kept for later
  // frames.
  std::shared_ptr<AsyncOperation> op = std::move(pending_);
  Activate(op->sceneName);
  op->progress = 1;
  op->isDone = true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Climbs to the topmost parent, so the whole tree moves even when a child is passed.
  Transform* root = object->transform();
  while (root->parent()) root = root->parent();
  Scene* from = root->gameObject()->scene();
  if (from == &PersistentScene()) return;
  from->TransferRoot(root->gameObject(), PersistentScene());
}

GameObject* SceneManager::Find(std::string_view path, bool includeInactive) {
  if (active_)
    if (GameObject* go = active_->Find(path, includeInactive)) return go;
  return PersistentScene().Find(path, includeInactive);
}

GameObject* SceneManager::CreateObject(std::string name, Transform* parent) {
  // A child must live in its parent's scene, so the parent decides before the active scene does.
  Scene& scene = parent ? *parent->gameObject()->scene() : (active_ ? *active_ : PersistentScene());
  return scene.CreateObject(std::move(name), parent);
}

GameObject* SceneManager::Instantiate(const Template& t, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject()->scene() : (active_ ? *active_ : PersistentScene());
  BuildBatch batch(scene);
  GameObject* go = t.Build(scene, parent);
  // Renamed while the batch is open, so an Awake already sees the "(Clone)" name.
  if (go) go->SetName(t.name() + "(Clone)");
  return go;
}

void SceneManager::Destroy(GameObject* object) {
  if (object) object->scene()->Destroy(object);
}

void SceneManager::Destroy(Component* component) {
  if (component && component->gameObject()) component->gameObject()->scene()->Destroy(component);
}

// The persistent scene goes last, so its objects still exist while the active ones are destroyed.
// Registered builders stay.
void SceneManager::Reset() {
  pending_.reset();
  active_.reset();
  persistent_.reset();
}

}  // namespace fv
