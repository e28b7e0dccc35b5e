#pragma once
// The kinds the economy sorts things into.

#include "foundation/ModuleType.h"

namespace flint {

// An item's kind; inventory views group by it.
enum class ItemType { Resource = 0, Seed = 1, Product = 2, Animal = 3, Food = 4 };
// The three base resources (Stone before Wood).
enum class ResourcesType { Meat = 0, Stone = 1, Wood = 2 };
// Where fly-to icons go.
enum class TargetPos { Bag = 0, Meat = 1, Stone = 2, Wood = 3, Creel = 4 };

inline const char* ToString(TargetPos t) {
  switch (t) {
    case TargetPos::Bag:
      return "Bag";
    case TargetPos::Meat:
      return "Meat";
    case TargetPos::Stone:
      return "Stone";
    case TargetPos::Wood:
      return "Wood";
    case TargetPos::Creel:
      return "Creel";
  }
  return "Bag";
}

// The name of the resource's item ("Meat", "Stone", "Wood").
inline const char* ToString(ResourcesType r) {
  switch (r) {
    case ResourcesType::Meat:
      return "Meat";
    case ResourcesType::Stone:
      return "Stone";
    case ResourcesType::Wood:
      return "Wood";
  }
  return "Meat";
}

}  // namespace flint
