#pragma once
// Every object pool of the scene, looked up by template.

#include <map>
#include <vector>

#include "foundation/Pool.h"
#include "foundation/Singleton.h"

namespace flint {

// Fills its authored pools when created; the static forms find a pool by template.
class PoolManager : public Singleton<PoolManager> {
 public:
  const char* TypeName() const override { return "PoolManager"; }

  void Awake() override;
  void OnDestroy() override;

  static fv::GameObject* GetPreparedObject(const fv::Template* t);
  static fv::GameObject* GetPreparedObjectHide(const fv::Template* t);
  static fv::GameObject* GetPreparedObject(const fv::Template* t, fv::Vector3 position);
  static fv::GameObject* GetPreparedObjectHide(const fv::Template* t, fv::Vector3 position);
  static fv::GameObject* GetPreparedObject(const fv::Template* t, fv::Vector3 position,
                                           float rotation);
  static fv::GameObject* GetPreparedObject(const fv::Template* t, fv::Vector3 position,
                                           float rotation, fv::Vector3 localScale);
  // The registered pool of a template, or null.
  static Pool* Find(const fv::Template* t);

  // Authored before the scene wakes.
  fv::Transform* UIPool = nullptr;
  std::vector<Pool> UIItemPools;
  std::vector<Pool> ItemPools;
  std::vector<Pool> AnimalPools;
  std::vector<Pool> AnimalGamePools;

 private:
  static Pool* Lookup(const fv::Template* t);
  void SetUp(std::vector<Pool>& pools, bool userInterface);
  static inline std::map<const fv::Template*, Pool*> poolDictionary;
};

}  // namespace flint
