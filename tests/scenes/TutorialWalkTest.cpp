// A new player who taps whatever the tutorial's hole shows, not only what it asks for, must still
// be able to finish it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/MainSceneFixture.h"
#include "ui/GuideController.h"
#include "ui/GuideUI.h"
#include "ui/Step.h"
#include "ui/UIGuidePanel.h"

using namespace flint;

namespace {

// A tap a player could make: where, and what it aims at (for the failure message).
struct Spot {
  fv::Vector2 screen;
  const fv::GameObject* object;
  std::string what;
};

std::string PathOf(const fv::GameObject* go) {
  std::string path = go->name();
  for (const fv::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

bool IsSelfOrBelow(const fv::Transform* t, const fv::Transform* of) {
  for (; t; t = t->parent())
    if (t == of) return true;
  return false;
}

// A screen rectangle: lower-left and upper-right corners in pixels.
struct Box {
  fv::Vector2 low, high;
  bool Contains(fv::Vector2 p) const {
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
  }
  // The point of this box nearest to `p`, pulled a pixel inside so it is not on an edge.
  fv::Vector2 Nearest(fv::Vector2 p) const {
    return {std::clamp(p.x, low.x + 1, high.x - 1), std::clamp(p.y, low.y + 1, high.y - 1)};
  }
  fv::Vector2 Centre() const { return (low + high) * 0.5f; }
};

Box ScreenBox(const fv::RectTransform* rt) {
  fv::Canvas::UpdateAll();
  const auto c = rt->GetWorldCorners();
  return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
          {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

Box ScreenBox(const fv::Collider2D* collider) {
  const fv::ColliderShape shape = collider->WorldShape();
  const fv::Vector2 half = shape.kind == fv::ColliderShape::Kind::Box
                               ? shape.halfExtents
                               : fv::Vector2{shape.radius, shape.radius};
  fv::Camera* cam = fv::Camera::main();
  const fv::Vector3 a =
      cam->WorldToScreenPoint({shape.center.x - half.x, shape.center.y - half.y, 0});
  const fv::Vector3 b =
      cam->WorldToScreenPoint({shape.center.x + half.x, shape.center.y + half.y, 0});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

class TutorialWalkTest : public flint::testing::MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    // Taps go through the interface's and the world's pointer passes, as in the game.
    fv::EventSystem::Install();
    fv::Physics2D::Install();
    fv::Physics2D::SetPointerBlocked([] { return fv::EventSystem::PointerConsumedThisFrame(); });
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    MainSceneFixture::TearDown();
  }
  static void TapAt(fv::Vector2 screen) {
    // Press and release on two frames, as a finger would.
    fv::Input::QueueMove(screen);
    fv::Input::QueuePress(screen);
    Frame();
    fv::Input::QueueRelease(screen);
    Frame();
  }
  // Everything a finger could aim at inside the hole: each button of the interface and each
  // collider of the world with a part in the hole's rectangle, tapped at its part nearest to
  // the hole's middle.
  std::vector<Spot> SpotsInHole(const fv::RectTransform* hole, bool targetLast) const {
    const Box h = ScreenBox(hole);
    std::vector<Spot> spots;
    auto add = [&](const Box& b, const fv::GameObject* go) {
      if (b.high.x <= h.low.x || b.low.x >= h.high.x || b.high.y <= h.low.y || b.low.y >= h.high.y)
        return;
      const fv::Vector2 at = b.Nearest(h.Nearest(b.Nearest(h.Centre())));
      if (h.Contains(at) && b.Contains(at)) spots.push_back({at, go, PathOf(go)});
    };
    const fv::Transform* guide = panel->transform();
    for (fv::Button* button : fv::SceneManager::FindObjectsOfType<fv::Button>()) {
      const auto* rt = dynamic_cast<const fv::RectTransform*>(button->transform());
      if (!rt || !button->isActiveAndEnabled() || IsSelfOrBelow(rt, guide)) continue;
      add(ScreenBox(rt), button->gameObject());
    }
    for (fv::Collider2D* c : fv::SceneManager::FindObjectsOfType<fv::Collider2D>())
      if (c->isActiveAndEnabled()) add(ScreenBox(c), c->gameObject());
    // Whatever else the hole shows first, the step's own target last: a tap on it moves the
    // tutorial on, and the others must be tried while the step still waits.
    if (!targetLast) return spots;
    const auto* marker = hole->gameObject()->GetComponent<GuideUI>();
    const fv::Transform* own = marker && marker->target ? marker->target.get() : hole;
    std::stable_partition(spots.begin(), spots.end(), [&](const Spot& spot) {
      return !IsSelfOrBelow(spot.object->transform(), own);
    });
    return spots;
  }
  // What the step asks for: a tap on its target, the world object under a marker or the
  // interface element itself.
  static fv::Vector2 ActionSpot(const fv::RectTransform* target) {
    if (const auto* marker = target->gameObject()->GetComponent<GuideUI>()) {
      if (fv::Transform* world = marker->target.get()) {
        const fv::GameObject* go = world->gameObject();
        if (const auto* c = go->GetComponent<fv::Collider2D>()) return ScreenBox(c).Centre();
        return fv::Camera::main()->WorldToScreenPoint(world->position()).xy();
      }
    }
    return ScreenBox(target).Centre();
  }
  int CurrentStep() const { return panel->currentStep; }

  UIGuidePanel* panel = nullptr;
};

TEST_F(TutorialWalkTest, TappingEverythingInsideEachHoleStillLeadsToTheGift) {
  fv::Store::DeleteKey("Guide");
  StartMain();
  panel = fv::SceneManager::FindObjectOfType<UIGuidePanel>();
  ASSERT_NE(panel, nullptr);
  Run(1.5);
  const int steps = static_cast<int>(panel->stepList.size());
  int strays = 0;
  std::string log;  // every tap so far, by step, for the failure message
  while (CurrentStep() < steps) {
    const int step = CurrentStep();
    const Step* current = panel->stepList[static_cast<size_t>(step)];
    SCOPED_TRACE("step " + std::to_string(step) + " (" + current->eventName + ")");
    log += "\nstep " + std::to_string(step) + " (" + current->eventName + "):";
    std::vector<std::pair<const fv::RectTransform*, std::string>> done;
    // A step may move its hole (from a building to the button of the panel it opens), so each
    // round taps what the hole shows now, then what the step asks for.
    for (int round = 0; round < 4 && CurrentStep() == step; ++round) {
      Run(0.5);  // the hole settles on its target
      const fv::RectTransform* hole = current->CurrentTarget();
      ASSERT_NE(hole, nullptr);
      for (const Spot& spot : SpotsInHole(hole, current->takesTaps)) {
        if (CurrentStep() != step || current->CurrentTarget() != hole) break;
        if (std::find(done.begin(), done.end(), std::pair(hole, spot.what)) != done.end()) continue;
        done.emplace_back(hole, spot.what);
        TapAt(spot.screen);
        ++strays;
        log += "\n  " + spot.what;
        Run(0.3);  // long enough for a panel to open over the hole
      }
      if (CurrentStep() != step || current->CurrentTarget() != hole) continue;
      TapAt(ActionSpot(hole));
      // A navigation tap tells the tutorial a second later; a crop grows for three.
      for (double t = 0; t < 1.6 && CurrentStep() == step; t += fv::Engine::kHeadlessFrameSeconds)
        Frame();
    }
    ASSERT_NE(CurrentStep(), step)
        << "the tutorial no longer goes on after these taps inside its holes:" << log;
  }
  EXPECT_TRUE(fv::Store::HasKey("Guide"));
  EXPECT_GE(fv::Store::GetInt("Meat"), UIGuidePanel::kGiftMeat);
  EXPECT_GT(strays, steps) << "the holes showed more than their targets:" << log;
}

}  // namespace
