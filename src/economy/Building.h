#pragma once
// A building with a level bought with the three resources.

#include "economy/EconomyData.h"
#include "foundation/Selectable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fv {
class SpriteRenderer;
}

namespace flint {

// The object's name is its store key (its level) and the translation name of its attribute.
class Building : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "Building"; }
  void Awake() override;

  int AttribValue(int nowLevel) const;
  // The level the building `object` wakes with, read from the store without a word about a
  // value out of range (the building itself says so when it wakes).
  static int StoredLevel(const std::string& object, const BuildingData& data);
  // The price of going from `nowLevel` to the next level in one resource.
  int NeedResources(ResourcesType res, int nowLevel) const;
  // Shows the marker exactly when the player holds every amount of the next level.
  void JudgeUpgrade();
  void Selected() override;
  void Upgrade();
  // Shows the top look from level 10 on.
  void SwitchSprite();

  static constexpr int kTopLookLevel = 10;

  const BuildingData* buildingData = nullptr;  // authored; from the content by object name if unset
  int level = 1;
  fv::SpriteRenderer* spriteRenderer = nullptr;
  fv::GameObject* tip = nullptr;
};

}  // namespace flint
