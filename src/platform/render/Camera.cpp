/*
 * Registers each camera for its lifetime and converts points between world, viewport and screen
 * space. Conversions between world and screen chain through viewport space, so position and size
 * matter only in the world step and pixelRect() offsets only in the screen step. Both world steps
 * derive the half width from aspect(), which keeps them inverses of each other.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"

namespace fv {

Camera::Camera() {
  all_.push_back(this);
}

Camera::~Camera() {
  std::erase(all_, this);
}

// A tagged camera wins at once, even after an untagged one; the first enabled camera is only
// remembered as fallback.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : all_) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  const Rect p = pixelRect();
  // A viewport without height counts as square, avoiding a division by zero.
  return p.height > 0 ? p.width / p.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
  return pixelRect().height / (2 * orthographicSize_);
}

Rect Camera::worldRect() const {
  const Vector3 c = transform()->position();
  const float halfW = orthographicSize_ * aspect();
  return {c.x - halfW, c.y - orthographicSize_, 2 * halfW, 2 * orthographicSize_};
}

// With size 5, aspect 2 and the camera at x 0, world x 5 gives 5 / 20 + 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 c = transform()->position();
  const float halfW = orthographicSize_ * aspect();
  return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * orthographicSize_) + 0.5f,
          world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Vector3 c = transform()->position();
  const float halfW = orthographicSize_ * aspect();
  return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * orthographicSize_, c.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect p = pixelRect();
  // An empty side yields 0 instead of dividing by zero.
  return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace fv
