#pragma once
// The camera: fitted to tall screens, jumping between the village's areas, zooming for rituals.

#include "foundation/Singleton.h"

namespace fv {
class Camera;
}

namespace flint {

class GameCamera : public Singleton<GameCamera> {
 public:
  const char* TypeName() const override { return "GameCamera"; }
  void Start() override;
  // A desktop window resized while the village runs is fitted again, as a start at its new
  // size would fit it.
  void LateUpdate() override;

  // Fits the orthographic size to a screen of w × h pixels, from the authored size whatever
  // was fitted before.
  void Fit(int w, int h);
  // Moves to area `index` (0 .. 4) and then plays that area's music.
  void ChangePositionByIndex(int index);
  // Zooms relative to the fitted size (-2 in, 0 back).
  void ZoomChange(float value);
  void MoveToHuntingGame();
  void MoveToHusbandry();
  void MoveToFishingGame();
  void MoveToHarvest();

  // Camera x of an area: areas lie one camera width (12 units) apart, area 2 at 0.
  static float AreaX(int index) { return static_cast<float>(index) * kAreaSpacing - 24.0f; }

  static constexpr float kAreaSpacing = 12.0f;
  static constexpr float kCameraDepth = -10.0f;
  static constexpr float kMoveSeconds = 0.5f;

  float orthographicsize = 9.6f;
  float init_aspect_ratio = 0.5625f;
  float screenHeight = 0, screenWidth = 0;
  float fact_aspect_ratio = 0;
  // The area the camera shows or is moving to.
  int currentIndex = 2;

 private:
  fv::Camera* camera();
  // The authored orthographic size, taken at the first fit.
  float authoredSize_ = 0;
};

}  // namespace flint
