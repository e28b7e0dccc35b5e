#pragma once
// Tweens of camera properties (the altar's zoom).

#include "platform/tween/TweenHandle.h"

namespace fv {

class Camera;

// Tweens the camera's orthographic size to `end` over `duration` seconds with the default ease;
// bound to the camera's object, so it dies with it. Null camera: an empty handle.
TweenHandle DOOrthoSize(Camera* camera, float end, float duration);

}  // namespace fv
