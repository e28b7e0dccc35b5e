#pragma once
// A tutorial in the test's scene that waits for a list of events in turn, without its mask or
// art: what the game reports to the tutorial advances it exactly as it advances the real one.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "ui/Step.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {

class TutorialSteps {
 public:
  // Builds it in the active scene and makes it the registry's tutorial panel; the scene must be
  // loaded already. A last step nobody reports keeps it from completing.
  explicit TutorialSteps(std::vector<std::string> events) : events_(std::move(events)) {
    fv::GameObject* go = fv::SceneManager::CreateObject("TestTutorial");
    // Asleep, so its start never rewinds the steps already passed.
    go->SetActive(false);
    panel = go->AddComponent<UIGuidePanel>();
    std::vector<std::string> all = events_;
    all.push_back(kEnd);
    for (const std::string& e : all) {
      auto* step = fv::SceneManager::CreateObject("Step", go->transform())->AddComponent<Step>();
      step->eventName = e;
      step->gameObject()->SetActive(false);
      panel->stepList.push_back(step);
    }
    UIMrg::Instance()->guidePanel = panel;
  }
  // The events that advanced it, in order.
  std::vector<std::string> Passed() const {
    const size_t n = std::min(static_cast<size_t>(std::max(panel->currentStep, 0)), events_.size());
    return {events_.begin(), events_.begin() + static_cast<long>(n)};
  }
  // Makes the step waiting for `event` the current one.
  void WaitFor(const std::string& event) {
    auto it = std::find(events_.begin(), events_.end(), event);
    panel->currentStep = static_cast<int>(it - events_.begin());
  }

  // The step after the listed ones, which nobody reports.
  static constexpr const char* kEnd = "(never reported)";

  UIGuidePanel* panel = nullptr;

 private:
  std::vector<std::string> events_;
};

}  // namespace flint::testing
