/*
 * Checks trigger contacts, point queries and pointer presses against box and circle colliders.
 * Tests place objects in an empty scene, move or switch them, and step frames so that the physics
 * pass can notice the change. Listener components record the contacts and presses delivered to
 * their object. Point queries are asked directly and must reflect changes even when no frame has
 * run since. The last test compares collider shapes computed in a shared pass with those computed
 * one at a time.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

using namespace fv;

namespace {

constexpr double kFrame = 1.0 / 60;

// Records what the physics passes tell its object.
class Listener : public Component {
 public:
  void OnTriggerEnter2D(Collider2D* other) override {
    // The name is stored before the handler runs, so the contact is counted even if the handler
    // switches objects off.
    enters.push_back(other->gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
  std::vector<std::string> enters;
  std::function<void(Collider2D*)> onEnter;
  int downs = 0, ups = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
  }
  void TearDown() override { Engine::Reset(); }
  // The object has its position before the caller adds a collider, so the collider never exists at
  // the origin by accident.
  static GameObject* Make(const std::string& name, Vector3 pos) {
    GameObject* go = SceneManager::CreateObject(name);
    go->transform()->SetLocalPosition(pos);
    return go;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(kFrame);
  }
};

TEST_F(PhysicsTest, ContactBeginsOnceWhileTouchingAndAgainAfterSeparating) {
  GameObject* spear = Make("Spear", {-3, 0});
  auto* box = spear->AddComponent<BoxCollider2D>();
  // Only the spear is a trigger, yet both sides are told: one trigger in a pair is enough.
  box->isTrigger = true;
  auto* spearEar = spear->AddComponent<Listener>();
  GameObject* fish = Make("Fish", {0, 0});
  fish->AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* fishEar = fish->AddComponent<Listener>();

  // Slide the spear across the fish a little each frame.
  for (int i = 0; i < 30; ++i) {
    // Moves from x = -3 to -0.1 in 30 steps of 0.1, so the two overlap for a run of frames, and
    // that run must give a single enter.
    spear->transform()->SetLocalPosition({-3.0f + 0.1f * static_cast<float>(i), 0});
    Frames(1);
  }
  EXPECT_EQ(spearEar->enters, std::vector<std::string>{"Fish"});
  EXPECT_EQ(fishEar->enters, std::vector<std::string>{"Spear"});

  // Growing and flipping while still touching is the same contact.
  spear->transform()->SetLocalScale({-2, 1.5f, 0});
  Frames(3);
  EXPECT_EQ(fishEar->enters.size(), 1u);

  spear->transform()->SetLocalPosition({5, 0});
  // This frame lets the physics pass see the two apart. Without it the spear would be back before
  // the separation was noticed, and no second contact would begin.
  Frames(1);
  spear->transform()->SetLocalPosition({0, 0});
  Frames(2);
  EXPECT_EQ(fishEar->enters.size(), 2u);
}

// Still bodies sleep while the world keeps stepping for something else that moves; one that
// has rested for seconds still meets whatever moves onto it, and moving off and back onto it
// begins a second contact.
TEST_F(PhysicsTest, CollidersAtRestForLongStillMeetWhatMovesOntoThem) {
  GameObject* basket = Make("Basket", {0, 0});
  basket->AddComponent<BoxCollider2D>()->isTrigger = true;
  auto* basketEar = basket->AddComponent<Listener>();
  GameObject* apple = Make("Apple", {4, 0});
  apple->AddComponent<CircleCollider2D>()->radius = 0.25f;
  GameObject* bee = Make("Bee", {-20, 0});
  bee->AddComponent<CircleCollider2D>()->radius = 0.1f;
  // The bee hops between y = 0 and y = 1 far from the others, so something moves in every frame
  // while basket and apple stay still.
  auto restFor = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      bee->transform()->SetLocalPosition({-20, static_cast<float>(i % 2)});
      Frames(1);
    }
  };
  // 180 frames are three seconds of rest.
  restFor(180);
  EXPECT_TRUE(basketEar->enters.empty());

  apple->transform()->SetLocalPosition({0.2f, 0});
  Frames(1);
  EXPECT_EQ(basketEar->enters, std::vector<std::string>{"Apple"});

  // Both rest together, then the apple leaves and comes back after a long still spell.
  restFor(180);
  apple->transform()->SetLocalPosition({4, 0});
  restFor(180);
  apple->transform()->SetLocalPosition({-0.2f, 0});
  Frames(1);
  // Two in total: the rest after the first contact adds none, and the return adds one.
  EXPECT_EQ(basketEar->enters.size(), 2u);
}

TEST_F(PhysicsTest, TwoPlainCollidersReportNothing) {
  GameObject* a = Make("A", {0, 0});
  a->AddComponent<BoxCollider2D>();
  auto* ear = a->AddComponent<Listener>();
  // The boxes overlap, being 0.2 apart, but neither is a trigger.
  Make("B", {0.2f, 0})->AddComponent<BoxCollider2D>();
  Frames(3);
  EXPECT_TRUE(ear->enters.empty());
}

TEST_F(PhysicsTest, SwitchedOffCollidersLeaveTheWorldAndReenterWhenBack) {
  GameObject* rope = Make("Rope", {0, 0});
  rope->AddComponent<CircleCollider2D>()->isTrigger = true;
  auto* ropeEar = rope->AddComponent<Listener>();
  GameObject* animal = Make("Animal", {0, 0});
  auto* animalBox = animal->AddComponent<BoxCollider2D>();
  // Switched off before the first frame, so the rope must not hear of it although both stand on
  // the same spot.
  animal->SetActive(false);
  Frames(2);
  EXPECT_TRUE(ropeEar->enters.empty());
  ASSERT_NE(Physics2D::OverlapPoint({0.3f, 0.3f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f})->gameObject(), rope);

  animal->SetActive(true);
  Frames(2);
  EXPECT_EQ(ropeEar->enters, std::vector<std::string>{"Animal"});

  animalBox->SetEnabled(false);
  // The body is gone as soon as the collider is disabled, without waiting for a frame; the rope's
  // is the one left.
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  // A frame has to pass with the collider off, so that enabling it again counts as a new contact.
  Frames(1);
  animalBox->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(ropeEar->enters.size(), 2u);

  // Boxes reach the corners; the circle does not.
  rope->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 0.45f}), animalBox);
  animal->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::bodyCount(), 0);
}

TEST_F(PhysicsTest, HandlerThatSwitchesObjectsOffDuringDeliveryIsSafe) {
  // The rope hides itself and the animal it caught, inside its own contact handler.
  GameObject* rope = Make("Rope", {0, 0});
  rope->AddComponent<BoxCollider2D>()->isTrigger = true;
  auto* ropeEar = rope->AddComponent<Listener>();
  std::vector<GameObject*> animals;
  for (int i = 0; i < 3; ++i) {
    GameObject* a = Make("Animal" + std::to_string(i), {0.1f * static_cast<float>(i), 0});
    a->AddComponent<CircleCollider2D>();
    animals.push_back(a);
  }
  // Changes the set of bodies while contacts are still being delivered, which is the case under
  // test: the caught animal goes first, then the rope that is receiving the call.
  ropeEar->onEnter = [&](Collider2D* other) {
    other->gameObject()->SetActive(false);
    rope->SetActive(false);
  };
  Frames(2);
  // All three animals overlap the rope, but the first contact deactivates it, so the other two are
  // not delivered.
  EXPECT_EQ(ropeEar->enters.size(), 1u) << "an inactive rope hears no more contacts";
  EXPECT_FALSE(rope->activeSelf());
  // Four bodies less the rope and the one caught animal leaves two.
  EXPECT_EQ(Physics2D::bodyCount(), 2);
}

TEST_F(PhysicsTest, OverlapPointFollowsOffsetRotationAndScale) {
  // A 2x1 box offset to the right of an object turned 90 degrees: it stands upright above.
  GameObject* sign = Make("Sign", {10, 0});
  sign->transform()->SetLocalRotation(90);
  auto* box = sign->AddComponent<BoxCollider2D>();
  box->size = {2, 1};
  // The quarter turn carries the offset (3, 0) to (0, 3), so the box centre is (10, 3) and it
  // covers x 9.5 to 10.5 and y 2 to 4.
  box->offset = {3, 0};
  // A circle under a parent scaled by 2 with a local offset.
  GameObject* pen = Make("Pen", {-10, 0});
  pen->transform()->SetLocalScale({2, 2, 1});
  GameObject* animal = SceneManager::CreateObject("Animal", pen->transform());
  auto* circle = animal->AddComponent<CircleCollider2D>();
  circle->radius = 1;
  // The parent's scale doubles both offset and radius: the centre is -10 + 2 * 1 = -8 and the
  // radius is 2.
  circle->offset = {1, 0};

  struct Case {
    Vector2 point;
    Collider2D* expected;
  };
  // Points lie just inside and just outside each edge. (13, 0) is where the box would be if its
  // offset ignored the rotation, and (-10.5, 0) is 2.5 from the circle's centre.
  const Case cases[] = {
      {{10, 3}, box},        {{10, 3.9f}, box},      {{10.4f, 3}, box},     {{10, 4.2f}, nullptr},
      {{10.6f, 3}, nullptr}, {{13, 0}, nullptr},     {{-8, 0}, circle},     {{-8, 1.9f}, circle},
      {{-6.1f, 0}, circle},  {{-10.5f, 0}, nullptr}, {{-8, 2.1f}, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
    // Asking a collider directly must agree with the world query. The casts give both pointers one
    // type, which the braced list needs.
    for (Collider2D* col : {static_cast<Collider2D*>(box), static_cast<Collider2D*>(circle)})
      EXPECT_EQ(col->OverlapPoint(c.point), col == c.expected) << c.point.x << "," << c.point.y;
  }
  // Moved this frame, before any physics pass ran: queries see the new place.
  sign->transform()->SetLocalPosition({20, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({20, 3}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 3}), nullptr);
}

TEST_F(PhysicsTest, OverlapPointAllListsTopmostFirst) {
  GameObject* ground = Make("Ground", {0, 0, 5});
  ground->AddComponent<BoxCollider2D>()->size = {4, 4};
  GameObject* bubble = Make("Bubble", {0, 0, -1});
  bubble->AddComponent<CircleCollider2D>();
  GameObject* worker = Make("Worker", {0, 0, 5});
  worker->AddComponent<BoxCollider2D>();

  std::vector<std::string> names;
  for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) names.push_back(c->gameObject()->name());
  // The lowest z comes first, so Bubble at -1 leads. Ground and Worker tie at 5, and Worker, made
  // later, is listed before Ground.
  EXPECT_EQ(names, (std::vector<std::string>{"Bubble", "Worker", "Ground"}));
  ground->SetTag("Ground");
  // The 4 by 4 ground reaches 2 units from its centre, so it covers this point where the smaller
  // shapes on top do not.
  ASSERT_NE(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f})->tag(), "Ground");
}

TEST_F(PhysicsTest, PressAndReleaseReachTheObjectUnderThePointer) {
  // Screen pixels to world units at 100 pixels a unit.
  Physics2D::SetScreenToWorld([](Vector2 s) { return s / 100.0f; });
  bool uiTookIt = false;
  // Reads the flag at the time of the call, so the test can turn blocking on later by setting
  // uiTookIt.
  Physics2D::SetPointerBlocked([&] { return uiTookIt; });
  GameObject* fork = Make("Fork", {1, 1});
  fork->AddComponent<BoxCollider2D>();
  auto* ear = fork->AddComponent<Listener>();

  // Pixel (100, 100) maps to (1, 1), the middle of the fork.
  Input::QueuePress({100, 100});
  Frames(1);
  EXPECT_EQ(ear->downs, 1);
  Frames(3);  // holding does not repeat
  // Released far away: the press began on the fork, so the fork hears it.
  Input::QueueRelease({500, 500});
  Frames(1);
  EXPECT_EQ(ear->downs, 1);
  EXPECT_EQ(ear->ups, 1);

  Input::QueuePress({400, 400});  // nothing there
  // Released over the fork, but the press began on empty ground at (4, 4), so the fork gets no
  // OnMouseUp.
  Input::QueueRelease({100, 100});
  Frames(2);
  // From here presses on the fork are blocked, and both counts must stay at 1.
  uiTookIt = true;
  Input::QueuePress({100, 100});
  Input::QueueRelease({100, 100});
  Frames(2);
  EXPECT_EQ(ear->downs, 1);
  EXPECT_EQ(ear->ups, 1);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, TapsMapThroughTheMainCameraByDefault) {
  Screen::SetSize(100, 100);
  GameObject* cam = Make("Main Camera", {5, 5, -10});
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->SetOrthographicSize(0.5f);  // 100 pixels a unit
  GameObject* stone = Make("Stone", {5.3f, 4.8f});
  stone->AddComponent<CircleCollider2D>()->radius = 0.1f;
  auto* ear = stone->AddComponent<Listener>();

  // The view is 1 unit high over 100 pixels, centred on (5, 5) at pixel (50, 50). Pixel (80, 30)
  // is 0.3 right and 0.2 below, which gives (5.3, 4.8).
  const Vector2 world = Physics2D::ScreenToWorld({80, 30});
  EXPECT_NEAR(world.x, 5.3f, 1e-4);
  EXPECT_NEAR(world.y, 4.8f, 1e-4);
  Input::QueuePress({80, 30});
  Frames(1);
  EXPECT_EQ(ear->downs, 1);
  // The checks above are EXPECT, so a failed one does not return early and leave the small screen
  // size in place.
  Screen::SetSize(540, 960);
}

}  // namespace

namespace {

// The pass over every body composes shared parents once; the shapes it gives are the ones the
// colliders' own transforms give, through turned, stretched and mirrored parents.
TEST_F(PhysicsTest, ShapesOfOnePassMatchEachCollidersOwn) {
  GameObject* root = Make("Root", {2, -1, 0});
  root->transform()->SetLocalRotation(35);
  root->transform()->SetLocalScale({1.5f, 0.5f, 1});
  GameObject* middle = Make("Middle", {1, 2, 0});
  middle->transform()->SetParent(root->transform(), false);
  middle->transform()->SetLocalRotation(-20);
  // The negative x mirrors everything below, and together with the root's uneven scale and both
  // rotations it makes the order in which parents are combined matter.
  middle->transform()->SetLocalScale({-1, 2, 1});
  GameObject* boxHolder = Make("Box", {0.5f, -0.25f, 0});
  boxHolder->transform()->SetParent(middle->transform(), false);
  auto* box = boxHolder->AddComponent<BoxCollider2D>();
  box->offset = {0.3f, 0.7f};
  box->size = {2, 1};
  GameObject* circleHolder = Make("Circle", {-1, 0.5f, 0});
  circleHolder->transform()->SetParent(middle->transform(), false);
  auto* circle = circleHolder->AddComponent<CircleCollider2D>();
  circle->offset = {-0.4f, 0.2f};
  for (const Collider2D* c : {static_cast<Collider2D*>(box), static_cast<Collider2D*>(circle)}) {
    const ColliderShape own = c->WorldShape();
    const ColliderShape inPass = c->WorldShapeIn(Transform::NewPass());
    // Compared with a tolerance because the two routes may round floats differently.
    EXPECT_NEAR(inPass.center.x, own.center.x, 1e-4) << c->gameObject()->name();
    EXPECT_NEAR(inPass.center.y, own.center.y, 1e-4) << c->gameObject()->name();
    EXPECT_NEAR(inPass.angleDegrees, own.angleDegrees, 1e-4) << c->gameObject()->name();
    EXPECT_NEAR(inPass.halfExtents.x, own.halfExtents.x, 1e-4) << c->gameObject()->name();
    EXPECT_NEAR(inPass.radius, own.radius, 1e-4) << c->gameObject()->name();
  }
}

}  // namespace
