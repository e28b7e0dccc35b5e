#pragma once
// The tutorial: a fixed list of steps, each waiting for one event the game reports.

#include <functional>
#include <string>
#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class Transform;
}

namespace flint {

class GuideController;
class Step;

// Runs while "Guide" is not stored. Events that are not the current step's are ignored, so the
// game may report them freely; the last step ends with the closing gift and the check-in.
class UIGuidePanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIGuidePanel"; }
  void Start() override;
  void Update() override;

  static constexpr int kStartingWheatSeeds = 5;
  static constexpr int kStartingBoars = 3;
  static constexpr int kGiftMeat = 2000;
  static constexpr int kGiftWood = 1500;
  static constexpr int kGiftStone = 1500;
  static constexpr int kGiftPieces = 5;
  static constexpr float kCheckInDelaySeconds = 1.5f;

  void Active();
  void UnActive();
  // Advances when `eventName` is the current step's event; gives whether it did.
  bool NextStep(const std::string& eventName);
  void ExecuteStep(int num);
  void GuideInit() { ExecuteStep(0); }
  // The navigation bar's hook, a second after a tap: at most one of its events advances, so one
  // tap never skips a step.
  void GuideToPlant();
  // The event the current step waits for; empty once the steps are done.
  std::string CurrentEvent() const;

  // What the game reports to the scene's tutorial, from wherever an event happens: NextStep on
  // the registry's tutorial panel, nothing in a scene without one.
  static void Report(const std::string& eventName);
  // The event the scene's tutorial waits for; empty without one or once it is done.
  static std::string Awaited();

  // What the panel asks of the economy, wired by the layout: the stock the first steps spend,
  // the closing gift (its fly-to and counts, and the completed flag), the 60-second cycle, and
  // the check-in panel.
  std::function<void()> giveStartingStock;
  std::function<void()> giveGift;
  std::function<void()> startCycle;
  std::function<void()> openDaily;

  std::vector<Step*> stepList;
  GuideController* guideController = nullptr;
  int currentStep = 0;
  // Markers the navigation hook re-places before it reports (the seek sign and the pen).
  fv::Transform* ToSeek = nullptr;
  fv::Transform* SelectAnimal = nullptr;

 private:
  void Complete();
};

}  // namespace flint
