/*
 * Builds a tween over the camera's size getter and setter; both capture the raw pointer, hence the
 * binding to its object.
 */
#include "platform/render/CameraTween.h"

#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace fv {

TweenHandle DOOrthoSize(Camera* camera, float end, float duration) {
  if (!camera) return {};
  return Tween::To([camera] { return camera->orthographicSize(); },
                   [camera](float v) { camera->SetOrthographicSize(v); }, end, duration)
      .SetTarget(camera->gameObject());
}

}  // namespace fv
