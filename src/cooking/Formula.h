#pragma once
// The recipe window: the two ingredients and the food, and a run that cooks one portion a second
// while the stock lasts.

#include "platform/tween/TweenHandle.h"
#include "ui/UIPanel.h"

namespace fv {
class Image;
class Text;
class Slider;
class Button;
class GameObject;
class LocalizedText;
}  // namespace fv

namespace flint {

struct FormulaData;
class ItemData;

class Formula : public UIPanel {
 public:
  const char* TypeName() const override { return "Formula"; }

  // Shows `newFormula` and opens the window; a run of the recipe shown before stops first, so its
  // pending portion can never be cooked from the new recipe's stock.
  void Init(const FormulaData* newFormula);
  void Active();
  // The close button: stops the run, and refreshes the list's markers when anything was cooked.
  void UnActive();
  // The pot closes: the window goes with it, and so does a run, even while the window still grows.
  void CloseWithPot();
  // The start button: refuses with a tip when one portion cannot be paid.
  void MergeStart();
  // The stop button: a portion whose fill was cut short is not cooked and costs nothing.
  void MergeStop();
  // Whether a run is going (its one-second fill is pending).
  bool IsRunning() const { return tween.IsActive(); }

  static constexpr float kPortionSeconds = 1.0f;
  // The count colours the recipe window uses: short of an ingredient, and enough.
  static constexpr fv::Color kShortColor{1, 0.004f, 0.004f, 1};
  static constexpr fv::Color kEnoughColor{1, 1, 1, 1};

  const FormulaData* formulaData = nullptr;
  // The window's title: the food's name.
  fv::LocalizedText* titleText = nullptr;
  fv::Image* itemAIcon = nullptr;
  fv::Text* itemACountText = nullptr;
  fv::Text* itemANeedCountText = nullptr;
  fv::Image* itemBIcon = nullptr;
  fv::Text* itemBCountText = nullptr;
  fv::Text* itemBNeedCountText = nullptr;
  fv::Image* itemCIcon = nullptr;
  fv::Text* itemCCountText = nullptr;
  fv::Slider* slider = nullptr;
  fv::Text* addVitalityText = nullptr;
  fv::Button* mergeBtn = nullptr;
  fv::Button* stopMergeBtn = nullptr;
  // The pot's steam over the fire, shown while a run is going.
  fv::GameObject* cookingFx = nullptr;
  fv::TweenHandle tween;
  bool isCooking = false;

 private:
  void FillCounts();
  void StartFill();
  void CookOne();
  void ShowRunning(bool running);
};

}  // namespace flint
