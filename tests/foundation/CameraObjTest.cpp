// An animation runs only while a camera sees its picture: from the first frame, and for a
// picture whose animation sits on its parent.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/CameraObj.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace flint::testing {
namespace {

class CameraObjTest : public GameFixture {
 protected:
  // A picture at `x` with a bobbing animation on `animated` (itself or its parent).
  static fv::Animator* Bobbing(fv::Scene& s, const char* name, float x, bool onParent) {
    std::vector<std::string> errors;
    auto bob = fv::AnimatorController::Parse(nlohmann::json::parse(R"({"default": "Bob",
        "states": {"Bob": {"length": 1, "curves": [{"property": "position.y",
                                                    "keys": [[0, 0], [0.5, 0.2], [1, 0]]}]}}})"),
                                             "anim/bob.json", &errors);
    // The animator always goes on the holder, while the renderer and CameraObj share the picture.
    // With `onParent` set, CameraObj therefore has to reach an animator one level up.
    fv::GameObject* holder = s.CreateObject(name);
    holder->transform()->SetPosition({x, 0, 0});
    fv::GameObject* picture = onParent ? s.CreateObject("Picture", holder->transform()) : holder;
    picture->AddComponent<fv::SpriteRenderer>(fv::Sprite::Load("scenery/altar_marker.svg"));
    auto* animator = holder->AddComponent<fv::Animator>(bob);
    picture->AddComponent<CameraObj>();
    return animator;
  }
};

// Both layouts are tried on both sides of the view: x 0 and 1 lie before the camera, 40 and 41 far
// outside it.
TEST_F(CameraObjTest, AnAnimationOutOfViewNeverRunsAndOneInViewDoes) {
  // Installed before the scene loads, so the pictures have a renderer to tell them whether they
  // are seen.
  fv::RenderSystem::Install();
  fv::Animator *near = nullptr, *far = nullptr, *farBadge = nullptr, *nearBadge = nullptr;
  Load([&](fv::Scene& s) {
    s.CreateObject("Main Camera")->AddComponent<fv::Camera>();
    near = Bobbing(s, "Near", 0, false);
    nearBadge = Bobbing(s, "NearBadge", 1, true);
    far = Bobbing(s, "Far", 40, false);
    farBadge = Bobbing(s, "FarBadge", 41, true);
  });
  // Half a second ends near the top of the bob, about 0.2. A full second would bring it back to 0,
  // and a running animation would look like a still one.
  Run(0.5);
  EXPECT_TRUE(near->isActiveAndEnabled());
  EXPECT_TRUE(nearBadge->isActiveAndEnabled());
  EXPECT_FALSE(far->isActiveAndEnabled()) << "it was never seen, so it never heard it left";
  EXPECT_FALSE(farBadge->isActiveAndEnabled());
  // Exact zero is meant: the picture was placed at y 0, and running the curve would have lifted
  // it.
  EXPECT_EQ(far->transform()->position().y, 0) << "an unseen bob stands still";
  EXPECT_NE(near->transform()->position().y, 0);
}

}  // namespace
}  // namespace flint::testing
