#pragma once
// A worker: a level bought with items and a vitality that work spends and time restores.

#include "economy/EconomyData.h"
#include "foundation/Selectable.h"
#include "platform/core/Component.h"

namespace fv {
class Animator;
}

namespace flint {

class CameraObj;

// The object's name identifies the worker: it is the key of its vitality, and name + "Level"
// the key of its level.
class NPC : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "NPC"; }
  void Awake() override;

  // Adds a signed amount, keeps the result within 0 .. maxVitality and stores it.
  void VitalityCount(int value);
  // One level up, to at most kMaxLevel.
  void Upgrade();
  // The yield of one work step.
  int HarvestCount() const;
  // The level the worker `object` wakes with, read from the store without a word about a value
  // out of range (the worker itself says so when it wakes).
  static int StoredLevel(const std::string& object);
  // Opens the worker detail panel.
  void Selected() override;

  // The maximum vitality at a level. One rule serves the start-up, the panel's preview and the
  // upgrade, so the three always agree.
  int MaxVitalityAt(int atLevel) const;
  // The price of the next level in the worker's upgrade item.
  int UpgradePrice() const;

  static constexpr int kMaxLevel = 10;

  const flint::NPCData* NPCData =
      nullptr;  // authored; taken from the content by object name if unset
  int level = 1;
  int maxVitality = 0;
  int nowVitality = 0;
  fv::Animator* ani = nullptr;
  CameraObj* cameraObj = nullptr;
};

}  // namespace flint
