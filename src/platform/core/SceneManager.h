#pragma once
// Scenes by name, the active scene, objects that survive scene changes, and templates.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace fv {

// The progress of a background scene load. Activation waits for allowSceneActivation.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;  // reaches 0.9 when loaded and waiting, 1 when active
  bool isDone = false;
  bool allowSceneActivation = true;
};

// A named, reusable description of an object subtree: a factory that builds it under a
// parent. Instances carry the template's name plus "(Clone)" until renamed.
class Template {
 public:
  using Factory = std::function<GameObject*(Scene& scene, Transform* parent)>;
  Template(std::string name, Factory factory)
      : name_(std::move(name)), factory_(std::move(factory)) {}
  const std::string& name() const { return name_; }
  GameObject* Build(Scene& scene, Transform* parent) const { return factory_(scene, parent); }

 private:
  std::string name_;
  Factory factory_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // Registers a scene by name; the builder creates its objects.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  // The loaded scene; null before the first load.
  static Scene* ActiveScene();
  // Holds the objects marked to survive scene loads.
  static Scene& PersistentScene();

  // Replaces the active scene at once. Returns false for an unknown name, and for a scene whose
  // builder reported a fault (the scene is loaded all the same; its faults are in the log and
  // in its buildFaults()).
  static bool LoadScene(const std::string& name);
  // Starts a background load; the switch happens at a frame start once activation is allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Called by the Engine at the start of each frame.
  static void ProcessPendingLoad();

  // Moves a root object (and its subtree) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);

  // Every component of type T in load order: the persistent scene first, then the active one.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    PersistentScene().CollectObjectsOfType(out, includeInactive);
    if (Scene* s = ActiveScene()) s->CollectObjectsOfType(out, includeInactive);
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // An object by name or "A/B" path in the active scene, then the persistent one.
  static GameObject* Find(std::string_view path, bool includeInactive = false);

  // Creates an object in the active scene (the persistent one before any load).
  static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a template under `parent` in the parent's scene (else the active one). Awake of the
  // new components runs before this returns.
  static GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
  // Destroys at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

  // Runs `fn` on every scene in load order.
  template <class F>
  static void ForEachScene(F&& fn) {
    fn(PersistentScene());
    if (Scene* s = ActiveScene()) fn(*s);
  }

  // Unloads everything (shutdown, tests).
  static void Reset();

 private:
  // False when the builder reported a fault.
  static bool Activate(const std::string& name);
  static inline std::map<std::string, Builder> builders_;
  static inline std::unique_ptr<Scene> active_;
  static inline std::unique_ptr<Scene> persistent_;
  static inline std::shared_ptr<AsyncOperation> pending_;
};

// Shorthands used throughout the game code.
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
  return SceneManager::Instantiate(t, parent);
}
inline void Destroy(GameObject* object) {
  SceneManager::Destroy(object);
}
inline void Destroy(Component* component) {
  SceneManager::Destroy(component);
}

}  // namespace fv
