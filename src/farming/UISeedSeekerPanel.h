#pragma once
// The seed seeker's map panel: pick a map, watch the cycle, recall the seeker, collect finds.

#include <vector>

#include "foundation/CountdownLabel.h"
#include "platform/core/Math.h"
#include "ui/UIPanel.h"

namespace fv {
class Text;
class Slider;
class GameObject;
}  // namespace fv

namespace flint {

class SeedSeekerNPC;

class UISeedSeekerPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UISeedSeekerPanel"; }
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Active();
  void UnActive();
  // A map button: sends the seeker there once the marker has walked over.
  void SelectMap(int index);
  // The recall button (and the end of an expedition): the seeker walks home and its finds are
  // collected if the panel is open when it arrives.
  void GetAndBack();

  // The marker's spot on the map picture while the seeker is home.
  static constexpr fv::Vector3 kHomePosition{-10, 70, 0};
  static constexpr float kWalkSeconds = 1.0f;
  // Each map needs this many seeker levels more than the one before it.
  static constexpr int kLevelsPerMap = 3;

  SeedSeekerNPC* seedSeeker = nullptr;
  fv::Transform* location = nullptr;
  std::vector<fv::Transform*> mapList;
  fv::Text* vitalityText = nullptr;
  fv::Slider* slider = nullptr;
  fv::Text* timeText = nullptr;
  fv::GameObject* selectTip = nullptr;
  fv::GameObject* controlBtns = nullptr;

 private:
  void JudgeSeeking();
  void ShowVitality();
  void SetSearching(bool searching);
  CountdownLabel shownTime_;
};

}  // namespace flint
