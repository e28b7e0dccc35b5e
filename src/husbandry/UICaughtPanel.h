#pragma once
// The hunt's controls: start, throw, the tug control, the worker's vitality and the banner of
// a catch.

#include <string>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
class Image;
class Text;
}  // namespace fv

namespace flint {

class Caught;
class NPC;
class Rope;

class UICaughtPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UICaughtPanel"; }
  void LateUpdate() override;

  // Buttons.
  void Play();
  void Throwing();
  void TouchToCaught();
  void Back();

  // Waiting for the start: the start button only.
  void SetReady();
  // Shows the worker's vitality; also follows it on its own, so a meal or an advertisement
  // reward shows at once.
  void UpdateVitality();
  // Not enough vitality: the tip and the worker's panel, where it can be restored.
  void NoStamina();
  void BeginThrow();
  void BeginTug();
  // Starts the tug scene `scene` when it is one.
  void SetCaughtObj(fv::GameObject* scene);
  // The banner with the caught animal's picture, sliding down and away.
  void ShowAnimalTip(const std::string& name);
  // Forgets the running tug (the player left the field).
  void ClearCaught();

  // What starting and each throw cost the worker.
  static constexpr int kStartVitality = 10;
  static constexpr int kThrowVitality = 10;
  static constexpr float kBannerSeconds = 1.0f;
  static constexpr float kBannerEndY = 100.0f - 1920.0f / 2;  // the canvas's foot, in its units

  NPC* npcInfo = nullptr;
  Rope* rope = nullptr;
  fv::GameObject* startBtn = nullptr;
  fv::GameObject* throwBtn = nullptr;
  fv::Text* vitalityText = nullptr;
  fv::GameObject* tug = nullptr;
  Caught* selectedCaught = nullptr;
  fv::Image* animalIcon = nullptr;
  bool isThrow = false;

 private:
  int shownVitality_ = -1;
};

}  // namespace flint
