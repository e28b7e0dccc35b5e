/*
 * Sizes an orthographic camera to the screen's shape and moves it between fixed spots of one
 * world. The first fit stores the authored size, and later fits and zooms start from it or from
 * the size fitted out of it, so they do not add up. Area changes glide along x, while the MoveTo
 * calls jump at once.
 */
#include "ui/GameCamera.h"

#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraTween.h"
#include "platform/tween/Tween.h"

namespace flint {

fv::Camera* GameCamera::camera() {
  return gameObject()->GetComponent<fv::Camera>();
}

void GameCamera::Start() {
  Fit(fv::Screen::width(), fv::Screen::height());
}

void GameCamera::LateUpdate() {
  const int w = fv::Screen::width(), h = fv::Screen::height();
  if (static_cast<float>(w) != screenWidth || static_cast<float>(h) != screenHeight) Fit(w, h);
}

// At 1080 × 2400 the aspect is 0.45, so 9.6 becomes 9.6 * 0.5625 / 0.45 = 12, which keeps the
// visible half width at 5.4.
void GameCamera::Fit(int w, int h) {
  if (authoredSize_ <= 0) authoredSize_ = orthographicsize;
  screenWidth = static_cast<float>(w);
  screenHeight = static_cast<float>(h);
  fact_aspect_ratio = screenWidth / screenHeight;
  orthographicsize = authoredSize_;
  if (fact_aspect_ratio < 0.7f)
    orthographicsize = orthographicsize * init_aspect_ratio / fact_aspect_ratio;
  if (fv::Camera* cam = camera()) cam->SetOrthographicSize(orthographicsize);
}

// The index changes at once, the music only on arrival; index 3 gives x = 12.
void GameCamera::ChangePositionByIndex(int index) {
  currentIndex = index;
  fv::Tween::MoveX(transform(), AreaX(index), kMoveSeconds)
      .SetEase(fv::Ease::OutBack)
      .OnComplete([index] {
        if (BackManager* audio = BackManager::Instance()) audio->PlayBGM(index);
      });
}

// With a fitted 9.6, -2 ends at 7.6 whatever the zoom was before.
void GameCamera::ZoomChange(float value) {
  if (fv::Camera* cam = camera()) fv::DOOrthoSize(cam, orthographicsize + value, kMoveSeconds);
}

void GameCamera::MoveToHuntingGame() {
  transform()->SetLocalPosition({0, -30, kCameraDepth});
}
void GameCamera::MoveToHusbandry() {
  transform()->SetLocalPosition({-12, 0, kCameraDepth});
}
void GameCamera::MoveToFishingGame() {
  transform()->SetLocalPosition({24, -30, kCameraDepth});
}
void GameCamera::MoveToHarvest() {
  transform()->SetLocalPosition({24, 0, kCameraDepth});
}

}  // namespace flint
