#pragma once
// One instance per manager type, reached from anywhere through the type.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace flint {

// The readable name of a type without its namespace ("GameManager").
template <class T>
std::string ShortTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 ? demangled.get() : typeid(T).name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A manager base: `T::Instance()` finds the scene's one object of type T, destroys any
// duplicates, or creates "[singleton]T" when the scene has none. Once the application is
// quitting it gives none, so shutdown never builds fresh managers.
template <class T>
class Singleton : public fv::Component {
 public:
  static T* Instance() {
    if (ApplicationIsQuitting()) return nullptr;
    bool registered = false;
    fv::Scene* waking = nullptr;
    {
      std::lock_guard guard(lock_);
      if (!instance_) {
        waking = FindOrCreate();
        registered = static_cast<bool>(instance_);
      }
    }
    // A new instance wakes only now, already registered and outside the lock: an Awake that asks
    // for its own manager, directly or through another one, gets this instance back instead of
    // waiting on itself for ever.
    if (waking) waking->EndBatch();
    if (registered && PersistBetweenScenes && instance_)
      fv::SceneManager::DontDestroyOnLoad(instance_->gameObject());
    return instance_.get();
  }
  // Whether the registered instance exists, without searching or creating. Like Instance(), none
  // once the application is quitting: a caller that asks first must not then get a null.
  static bool HasInstance() { return !ApplicationIsQuitting() && static_cast<bool>(instance_); }
  // The instance when the scene has one, never a fresh one: what a module asks for when the
  // scene it serves may be built without that manager. None once the application is quitting.
  static T* Existing() {
    if (ApplicationIsQuitting()) return nullptr;
    if (instance_) return instance_.get();
    return fv::SceneManager::FindObjectOfType<T>(true) ? Instance() : nullptr;
  }

  // When true, the instance survives scene changes. No manager of the game sets it.
  static inline bool PersistBetweenScenes = false;

  static bool ApplicationIsQuitting() { return fv::Application::isQuitting(); }

 private:
  // Registers the scene's first instance (destroying the others), or creates one whose Awake
  // waits in a build batch of the returned scene; no component code runs in here.
  static fv::Scene* FindOrCreate() {
    auto found = fv::SceneManager::FindObjectsOfType<T>(true);
    if (!found.empty()) {
      instance_ = found.front();
      for (size_t i = 1; i < found.size(); ++i) fv::Destroy(found[i]->gameObject());
      return nullptr;
    }
    fv::GameObject* go = fv::SceneManager::CreateObject("[singleton]" + ShortTypeName<T>());
    fv::Scene* scene = go->scene();
    scene->BeginBatch();
    instance_ = go->template AddComponent<T>();
    return scene;
  }

  static inline fv::Ref<T> instance_;
  static inline std::mutex lock_;
};

}  // namespace flint
