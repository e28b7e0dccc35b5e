/*
 * Connects templates to their pools for the whole scene. Awake registers each authored pool in a
 * shared dictionary and fills it under its own container object; the static getters then look up
 * the template and pass the request to the matching Pool form. The dictionary holds pointers into
 * the four pool lists, so those lists must not be resized after Awake.
 */
#include "foundation/PoolManager.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace flint {

void PoolManager::Awake() {
  poolDictionary.clear();
  SetUp(UIItemPools, true);
  SetUp(ItemPools, false);
  SetUp(AnimalPools, false);
  SetUp(AnimalGamePools, false);
}

void PoolManager::OnDestroy() {
  // The pools die with the scene; a stale dictionary would hand out dead pools next scene.
  for (auto it = poolDictionary.begin(); it != poolDictionary.end();) {
    bool ours = false;
    // Entries are matched by pool address, so a manager that goes away removes its own pools and
    // leaves those another manager has registered.
    for (auto* list : {&UIItemPools, &ItemPools, &AnimalPools, &AnimalGamePools})
      for (Pool& p : *list) ours |= (&p == it->second);
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = ours ? poolDictionary.erase(it) : std::next(it);
  }
}

void PoolManager::SetUp(std::vector<Pool>& pools, bool userInterface) {
  for (Pool& pool : pools) {
    if (!pool.template_) {
      fv::Log::Error("a pool of {} has no template", gameObject()->name());
      continue;
    }
    // The first pool registered for a template keeps the entry, with the interface pools going
    // first; a later pool for the same template does not replace it.
    poolDictionary.try_emplace(pool.template_, &pool);
    const std::string name = "Pool: " + pool.template_->name();
    fv::Scene& scene = *gameObject()->scene();
    fv::GameObject* container = nullptr;
    if (userInterface) {
      container = scene.CreateObject<fv::RectTransform>(name, UIPool);
      auto* rect = static_cast<fv::RectTransform*>(container->transform());
      // Stretch over the canvas so pooled icons use canvas coordinates.
      rect->SetAnchors({0, 0}, {1, 1});

      // With the anchors stretched, a zero size delta makes the container exactly as large as
      // UIPool.
      rect->SetSizeDelta({0, 0});
    } else {
      container = scene.CreateObject(name, transform());
    }
    pool.Initialize(container->transform());
  }
}

Pool* PoolManager::Find(const fv::Template* t) {
  auto it = poolDictionary.find(t);
  return it == poolDictionary.end() ? nullptr : it->second;
}

// Reports a miss in the log and returns null, which the getters pass on, so their callers must
// check the result. A null template ends here too, since SetUp registers none.
Pool* PoolManager::Lookup(const fv::Template* t) {
  Pool* pool = Find(t);
  if (!pool) fv::Log::Error("no pool for template {}", t ? t->name() : std::string("(none)"));
  return pool;
}

fv::GameObject* PoolManager::GetPreparedObject(const fv::Template* t) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObject() : nullptr;
}
fv::GameObject* PoolManager::GetPreparedObjectHide(const fv::Template* t) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObjectHide() : nullptr;
}
fv::GameObject* PoolManager::GetPreparedObject(const fv::Template* t, fv::Vector3 position) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObject(position) : nullptr;
}
fv::GameObject* PoolManager::GetPreparedObjectHide(const fv::Template* t, fv::Vector3 position) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObjectHide(position) : nullptr;
}
fv::GameObject* PoolManager::GetPreparedObject(const fv::Template* t, fv::Vector3 position,
                                               float rotation) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObject(position, rotation) : nullptr;
}
fv::GameObject* PoolManager::GetPreparedObject(const fv::Template* t, fv::Vector3 position,
                                               float rotation, fv::Vector3 localScale) {
  Pool* p = Lookup(t);
  return p ? p->PreparedObject(position, rotation, localScale) : nullptr;
}

}  // namespace flint
