#pragma once
// The desktop's keys: 1 to 5 move to the five areas, Escape closes what is on top as the phone's
// back gesture would. Each does exactly what a tap on the button it stands for would do, and
// nothing where no tap could reach one.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fv {
class Button;
class Transform;
}  // namespace fv

namespace flint {

class UIMainPanel;

class DesktopKeys : public fv::Component {
 public:
  const char* TypeName() const override { return "DesktopKeys"; }
  void Update() override;

  // Escape: the close button of the topmost panel, or a mini-game's back button. False when
  // the topmost thing has none, or while the tutorial or a transition runs. A panel still
  // growing into place refuses its close until it has opened: the press waits for that and
  // then closes it, once, however often it was pressed meanwhile.
  bool Back();
  // A digit: the navigation button of area `index` (0-based). False while a panel covers the
  // bar, the bar is away (a mini-game, the altar's ritual) or the tutorial runs.
  bool GoToArea(int index);

  UIMainPanel* mainPanel = nullptr;
  fv::Transform* panels = nullptr;  // every panel, the last drawn on top
  // The main screen, under the panels, where a mini-game may lay its own back button.
  fv::Transform* mainScreen = nullptr;

 private:
  // The tutorial guides every tap itself, and the curtains and the ritual's warning mean the
  // screen is changing under the player.
  bool Listening() const;
  // The topmost shown panel that takes taps, or null.
  fv::Transform* TopPanel() const;
  // The back button of a mini-game running on the main screen, or null.
  fv::Button* GameBackButton() const;
  // Presses the way out of `panel`; false when it has none that takes a press.
  static bool Leave(fv::Transform* panel);

  // The panel a back press waits to close once it has opened.
  fv::Ref<fv::Transform> waitingBack_;
};

}  // namespace flint
