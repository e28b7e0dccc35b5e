#pragma once
// The 2D physics world: point queries, trigger contacts and pointer presses on colliders.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

class Collider2D;
class GameObject;

// Runs the colliders over Box2D. Every collider is a dynamic sensor body without gravity, placed
// from its transform each frame, because Box2D only reports contacts where one body is dynamic
// and the game moves everything itself. Installs two frame passes the first time a collider
// joins: pointer presses (Input phase) and trigger contacts (Physics phase).
class Physics2D {
 public:
  // Adds the frame passes; repeated calls do nothing.
  static void Install();

  // The topmost collider at a world point: the smallest z first (nearest the camera), then the
  // latest created. Null when nothing is there.
  static Collider2D* OverlapPoint(Vector2 world);
  // Every collider at a world point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 world);

  // How pointer positions (screen pixels, origin lower-left) become world points. Defaults to
  // the main camera when one exists, else the identity.
  static void SetScreenToWorld(std::function<Vector2(Vector2)> fn);
  static Vector2 ScreenToWorld(Vector2 screen);
  // Asked on every press: true means the user interface took it and no collider hears it.
  static void SetPointerBlocked(std::function<bool()> fn);

  // The frame passes, also callable directly by tests and tools.
  static void PointerPass();
  static void ContactPass();

  // Colliders currently in the world.
  static int bodyCount();
  // Forgets hooks and the pressed object (tests, restarts). Colliders keep their bodies.
  static void Reset();

 private:
  friend class Collider2D;
  static void Join(Collider2D* c);
  static void Leave(Collider2D* c);
  // Moves the body to its transform; `pass` (of Transform::NewPass) lets a pass over every body
  // share the parents' placements, 0 reads the transform afresh.
  static void Sync(Collider2D* c, uint64_t pass = 0);
  static void SyncAll();
};

}  // namespace fv
