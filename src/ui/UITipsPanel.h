#pragma once
// Short floating messages that say why an action did not happen.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace flint {

enum class TipType {
  MeatTip = 0,
  StaminaTip = 1,
  UpgradeTip = 2,
  LevelTip = 3,
  LevelUpTip = 4,
  LockTip = 5,
  ItemsTip = 6,
  StaminaFullTip = 7
};

inline constexpr int kTipTypeCount = 8;

// The tip names in value order: each tip's object and its translation name.
inline constexpr std::array<const char*, kTipTypeCount> kTipNames = {
    "MeatTip",    "StaminaTip", "UpgradeTip", "LevelTip",
    "LevelUpTip", "LockTip",    "ItemsTip",   "StaminaFullTip"};

// Each tip is an authored object that rises from the centre and vanishes after half a second.
class UITipsPanel : public fv::Component {
 public:
  const char* TypeName() const override { return "UITipsPanel"; }
  void Awake() override;

  void ShowTip(TipType tip);
  // Shows a tip through the registry; does nothing when the scene has no tips panel.
  static void Show(TipType tip);
  // The same rise for a reason the fixed tips do not name (why a button is off), by its
  // translation name.
  void ShowReasonTip(const std::string& translationName);
  static void Reason(const std::string& translationName);

  static constexpr float kRiseUnits = 150.0f;
  static constexpr float kRiseSeconds = 0.5f;

  std::vector<fv::GameObject*> tipsList;  // authored, in TipType order

  std::map<TipType, fv::GameObject*> tipDictionary;
  fv::GameObject* reasonTip = nullptr;  // its text set at each showing

 private:
  void Rise(fv::GameObject* tip);
};

}  // namespace flint
