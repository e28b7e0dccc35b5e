#pragma once
// The fishing game's controls: the start and back buttons and the paying worker's vitality.

#include "ui/UIPanel.h"

namespace fv {
class Button;
class Text;
}  // namespace fv

namespace flint {

class NPC;

class UIFishPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIFishPanel"; }
  void OnEnable() override;
  // Follows the worker's vitality while shown: food, an advertisement or the minute's rest may
  // change it under the panel.
  void Update() override;

  // Shows the start button and the panel.
  void SetReady();
  // The start button.
  void Play();
  // The back button: curtains, the game ended, home to the yard.
  void Back();
  // One strike's price.
  void Consume();
  // The stamina tip and the worker's detail panel.
  void NoStamina();
  void UpdateVitality();

  // A game needs this much vitality to start, whatever one strike costs.
  static constexpr int kStartVitality = 10;

  fv::Button* startBtn = nullptr;
  fv::Text* nowVitalityText = nullptr;
  int needVitality = 5;    // authored: the vitality one strike costs
  NPC* npcInfo = nullptr;  // authored: the worker who pays

 private:
  int shownVitality_ = -1;
  bool leaving_ = false;
};

}  // namespace flint
