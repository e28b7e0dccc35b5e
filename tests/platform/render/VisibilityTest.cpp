#include "RenderFixture.h"

using namespace fv;
using namespace fv::test;

namespace {

// Records visibility calls the way a component that pauses off-screen animation would see them.
class VisibilityProbe : public Component {
 public:
  void OnBecameVisible() override { calls += "V"; }
  void OnBecameInvisible() override { calls += "I"; }
  std::string calls;
};

// No Graphics here: visibility must work in headless play that never draws.
class VisibilityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Screen::SetSize(1080, 1920);
    cam = AddCamera("Cam", {0, 0, -10}, 9.6f);  // sees x -5.4..5.4, y -9.6..9.6
  }
  VisibilityProbe* Probe(SpriteRenderer* r) {
    return r->gameObject()->AddComponent<VisibilityProbe>();
  }
  void Frame() { Engine::Step(Engine::kHeadlessFrameSeconds); }
  Camera* cam = nullptr;
};

TEST_F(VisibilityTest, FirstEvaluationCountsAsEnteringOnlyWhenSeen) {
  VisibilityProbe* inView = Probe(AddSprite("In", "red_square.svg", {1, 1, 0}));
  VisibilityProbe* outOfView = Probe(AddSprite("Out", "red_square.svg", {30, 0, 0}));
  Frame();
  Frame();
  EXPECT_EQ(inView->calls, "V");
  EXPECT_EQ(outOfView->calls, "");
}

TEST_F(VisibilityTest, ScrollingAwayAndBackTogglesOncePerCrossing) {
  SpriteRenderer* r = AddSprite("Worker", "red_square.svg", {5, 0, 0});
  VisibilityProbe* probe = Probe(r);
  Frame();
  // Half a unit wide on each side: still visible while any part overlaps the view.
  cam->transform()->SetPosition({-0.8f, 0, -10});
  Frame();
  cam->transform()->SetPosition({-12, 0, -10});  // the next area
  Frame();
  Frame();
  cam->transform()->SetPosition({0, 0, -10});
  Frame();
  EXPECT_EQ(probe->calls, "VIV");
  EXPECT_TRUE(r->isVisible());
}

TEST_F(VisibilityTest, AnyCameraKeepsItVisible) {
  VisibilityProbe* probe = Probe(AddSprite("Fish", "red_square.svg", {24, -30, 0}));
  Camera* closeUp = AddCamera("CloseUp", {24, -30, -10}, 2);
  closeUp->SetRect({0.6f, 0.6f, 0.4f, 0.4f});
  Frame();
  closeUp->SetEnabled(false);
  Frame();
  EXPECT_EQ(probe->calls, "VI");
}

TEST_F(VisibilityTest, HidingTheRendererCountsAsLeaving) {
  SpriteRenderer* r = AddSprite("Animal", "red_square.svg", {});
  VisibilityProbe* probe = Probe(r);
  Frame();
  r->SetEnabled(false);
  Frame();
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(probe->calls, "VIV");
}

TEST_F(VisibilityTest, RotatedBoundsReachFurther) {
  // Two units wide, one high: turned upright it pokes above a view it missed lying flat.
  SpriteRenderer* r = AddSprite("Log", "two_tone.svg", {0, 10.2f, 0});
  VisibilityProbe* probe = Probe(r);
  Frame();
  r->transform()->SetRotation(90);
  Frame();
  EXPECT_EQ(probe->calls, "V");
  const Rect b = r->bounds();
  EXPECT_NEAR(b.width, 1, 1e-4);
  EXPECT_NEAR(b.height, 2, 1e-4);
  EXPECT_NEAR(b.y, 9.2f, 1e-4);
}

}  // namespace

namespace {

// The visibility pass composes each parent once; what it finds is where the sprite stands,
// through turned, scaled and mirrored parents alike.
TEST_F(VisibilityTest, BoundsOfOnePassMatchTheSpritesOwn) {
  struct Case {
    const char* what;
    float parentRotation;
    Vector3 parentScale;
    float childRotation;
    Vector3 childScale;
  };
  const Case cases[] = {
      {"upright", 0, {1, 1, 1}, 0, {1, 1, 1}},
      {"scaled parent", 0, {2, 0.5f, 1}, 0, {1, 1, 1}},
      {"turned parent", 30, {1, 1, 1}, 0, {1, 1, 1}},
      {"mirrored child of a turned parent", 60, {1, 1, 1}, 15, {-0.8f, 0.8f, 1}},
  };
  for (const Case& c : cases) {
    Transform* parent = AddSprite("Parent", "red_square.svg", {1, 2, 0})->transform();
    parent->SetLocalRotation(c.parentRotation);
    parent->SetLocalScale(c.parentScale);
    // A turned and stretched middle, so the composition is tested beyond one step.
    Transform* middle = AddSprite("Middle", "red_square.svg", {})->transform();
    middle->SetParent(parent, false);
    middle->SetLocalPosition({-0.5f, 1, 0});
    middle->SetLocalRotation(c.childRotation * 2);
    middle->SetLocalScale({1.5f, 0.75f, 1});
    SpriteRenderer* child = AddSprite("Child", "two_tone.svg", {});
    child->transform()->SetParent(middle, false);
    child->transform()->SetLocalPosition({1.5f, -0.5f, 0});
    child->transform()->SetLocalRotation(c.childRotation);
    child->transform()->SetLocalScale(c.childScale);
    const Rect own = child->bounds();
    const Rect inPass = child->BoundsIn(Transform::NewPass());
    EXPECT_NEAR(inPass.x, own.x, 1e-4) << c.what;
    EXPECT_NEAR(inPass.y, own.y, 1e-4) << c.what;
    EXPECT_NEAR(inPass.width, own.width, 1e-4) << c.what;
    EXPECT_NEAR(inPass.height, own.height, 1e-4) << c.what;
    // A later pass sees a move made between the two.
    parent->SetLocalPosition({3, 2, 0});
    EXPECT_NEAR(child->BoundsIn(Transform::NewPass()).x, child->bounds().x, 1e-4) << c.what;
  }
}

}  // namespace
