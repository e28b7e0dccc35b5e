#pragma once
// The worker detail panel: a worker's level and vitality, its next level's price, food and an
// advertisement for vitality.

#include <functional>
#include <optional>

#include "ui/UIPanel.h"

namespace fv {
class Image;
class Text;
class LocalizedText;
class Button;
class RectTransform;
class GameObject;
}  // namespace fv

namespace flint {

class NPC;

// Raised on the bus once the vitality advertisement has paid and the worker panel has closed:
// what was opened over the panel for the worker goes with it.
struct VitalityAdPaidEvent {};

class UINPCDetail : public UIPanel {
 public:
  const char* TypeName() const override { return "UINPCDetail"; }

  void Active(NPC* npc);
  void UnActive();
  void UpdateInfo();
  // A press on the upgrade button while the price cannot be paid.
  void RefusedUpgrade();
  void Upgrade();
  void OpenSelectFood();
  void ViewAd();
  // The reward of a vitality advertisement.
  void AdRecoverVitality();
  // A worker too tired for what the player asked: the stamina tip, and the worker's detail
  // where food or an advertisement can restore it.
  static void ShowTired(NPC* npc);

  static constexpr int kAdVitality = 100;
  // The Feed button opens the food choice for the selected worker through its module.
  static constexpr const char* kOpenSelectFood = "SelectFood";

  NPC* selectedNPC = nullptr;
  fv::Image* head = nullptr;
  // The window's title shows the worker's display name.
  fv::LocalizedText* nameText = nullptr;
  fv::LocalizedText* desc = nullptr;
  fv::Text* nowVitalityText = nullptr;
  fv::Text* oldLevelText = nullptr;
  fv::Text* oldStaminaText = nullptr;
  fv::Text* newLevelText = nullptr;
  fv::Text* newStaminaText = nullptr;
  // Between the level now and the next one; a worker at the top level shows one column,
  // "Level 10 (max)" over its stamina, with no arrow to a step that does not exist.
  fv::GameObject* arrow = nullptr;
  fv::Button* upgradeBtn = nullptr;
  fv::Image* upgradeIcon = nullptr;
  fv::Text* upgradePriceText = nullptr;
  // The price (icon and count) over the upgrade button; at the top level both go, and the food
  // and advertisement buttons in `actionColumn` move from their laid-out place to the middle.
  fv::GameObject* priceRow = nullptr;
  fv::RectTransform* actionColumn = nullptr;
  int upgradePrice = 0;

 private:
  void UpgradePriceStatus();
  // Where the layout put the action column (taken when first shown, so a mirrored layout keeps
  // its own side).
  std::optional<float> actionColumnX_;
  std::optional<float> levelColumnX_;
};

// The small label over a worker: its name, level and vitality.
class NPCInfo : public fv::Component {
 public:
  const char* TypeName() const override { return "NPCInfo"; }
  void OnEnable() override;
  // Keeps the vitality current while shown (the 60-second cycle changes it).
  void Update() override;

  NPC* npc = nullptr;
  fv::LocalizedText* npcName = nullptr;
  fv::Text* levelText = nullptr;
  fv::Text* staminaText = nullptr;

 private:
  int shownLevel_ = -1, shownVitality_ = -1;
};

}  // namespace flint
