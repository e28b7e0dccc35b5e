#pragma once
// A loaded scene with one canvas, for UI tests.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fv::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    SceneManager::Register("UiTest", [](Scene&) {});
    SceneManager::LoadScene("UiTest");
    scene_ = SceneManager::ActiveScene();
    canvas_ = Root("Canvas", 0);
  }
  void TearDown() override { Engine::Reset(); }

  RectTransform* Root(const char* name, int sortingOrder) {
    auto* rt = static_cast<RectTransform*>(scene_->CreateObject<RectTransform>(name)->transform());
    rt->gameObject()->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return rt;
  }

  // An element with point anchors at `anchor`, pivot at the same place.
  RectTransform* Rect(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    auto* rt =
        static_cast<RectTransform*>(scene_->CreateObject<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }

  // A centred element with an Image, positioned in canvas units.
  Image* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<Image>();
  }

  static Vector2 ToScreen(Vector2 canvasPoint) { return Canvas::CanvasToScreen(canvasPoint); }

  // One frame with a press, one with the release, at canvas points.
  static void Tap(Vector2 down, Vector2 up) {
    Input::QueuePress(ToScreen(down));
    Engine::Step(Engine::kHeadlessFrameSeconds);
    Input::QueueRelease(ToScreen(up));
    Engine::Step(Engine::kHeadlessFrameSeconds);
  }

  Scene* scene_ = nullptr;
  RectTransform* canvas_ = nullptr;
};

}  // namespace fv::test
