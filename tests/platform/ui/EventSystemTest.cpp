/*
 * Drives the interface's input path from queued pointer events to what components report: which
 * graphics a point hits and in what order, when a button clicks or refuses, how it looks
 * meanwhile, and how a slider turns a position into a value. Tests place elements in canvas units
 * around the canvas centre and convert points with ToScreen, since both the input queue and
 * RaycastAll take screen points. Queued input takes effect when the engine steps, so each press,
 * move or release is followed by a step or a run before its result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace fv;

namespace {

class EventSystemTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Comes after the base set-up, which begins with Engine::Reset and then builds the scene and
    // canvas used here.
    EventSystem::Install();
  }
  // A button with an Image, counting its clicks.
  Button* MakeButton(const char* name, Transform* parent, Vector2 pos, int* clicks) {
    // The button reaches 100 units to either side of pos and 50 above and below; the tap points in
    // the tests rely on these extents.
    Image* img = Box(name, parent, pos, {200, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    // The listener holds the bare pointer, so the counter must outlive every click that can still
    // be raised.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

// Keeps the order of the hits, so comparing with a list of names checks the stacking as well as
// the membership.
std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
  std::vector<std::string> out;
  for (Graphic* g : hits) out.push_back(g->gameObject()->name());
  return out;
}

TEST_F(EventSystemTest, RaycastListsTopmostFirstAcrossSiblingsChildrenAndCanvases) {
  Box("Back", canvas_, {0, 0}, {1000, 1000});
  Image* panel = Box("Panel", canvas_, {0, 0}, {600, 600});
  Box("Icon", panel->transform(), {0, 0}, {100, 100});
  Box("Elsewhere", canvas_, {400, 400}, {50, 50});
  // A canvas created later but sorted lower draws below the first one.
  RectTransform* under = Root("Under", -1);
  Box("UnderBack", under, {0, 0}, {100, 100});
  RectTransform* over = Root("Over", 5);
  Box("Popup", over, {0, 0}, {100, 100});

  // The centre lies in every box but Elsewhere, which spans 375 to 425 on both axes. The expected
  // list goes by canvas order 5, 0, -1, and within the first canvas from child to parent to
  // earlier sibling.
  const Vector2 centre = ToScreen({0, 0});
  EXPECT_EQ(Names(EventSystem::RaycastAll(centre)),
            (std::vector<std::string>{"Popup", "Icon", "Panel", "Back", "UnderBack"}));
  // 250 is inside Panel (up to 300) and Back (up to 500) but beyond the 100-unit boxes, which end
  // at 50.
  EXPECT_EQ(Names(EventSystem::RaycastAll(ToScreen({250, 250}))),
            (std::vector<std::string>{"Panel", "Back"}));
  // 520 is past Back's edge at 500 yet still on the 1080-unit-wide canvas, so bare canvas yields
  // no hit.
  EXPECT_TRUE(EventSystem::RaycastAll(ToScreen({520, 0})).empty());
}

// Every element covers the centre and all but Back are opted out in a different way, so one that
// wrongly caught the point would show up by name in the list.
TEST_F(EventSystemTest, ElementsThatDoNotCatchAreSkipped) {
  Box("Back", canvas_, {0, 0}, {1000, 1000});
  Image* noTarget = Box("NoTarget", canvas_, {0, 0}, {100, 100});
  noTarget->SetRaycastTarget(false);
  Box("Hidden", canvas_, {0, 0}, {100, 100})->gameObject()->SetActive(false);
  Box("Disabled", canvas_, {0, 0}, {100, 100})->SetEnabled(false);
  Image* glass = Box("Glass", canvas_, {0, 0}, {100, 100});
  // The group sits on Glass itself and covers its subtree: both Glass and InGlass have to be
  // missing from the result.
  glass->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Box("InGlass", glass->transform(), {0, 0}, {50, 50});
  Box("Closed", canvas_, {0, 0}, {100, 100})->transform()->SetLocalScale({0, 0, 1});

  EXPECT_EQ(Names(EventSystem::RaycastAll(ToScreen({0, 0}))), (std::vector<std::string>{"Back"}));
}

TEST_F(EventSystemTest, HitTestHookLetsTapsThroughAHole) {
  int clicks = 0;
  MakeButton("Target", canvas_, {0, 0}, &clicks);
  // A full-screen dimming mask over everything, with a hole over the target.
  Image* mask = Box("Mask", canvas_, {0, 0}, {0, 0});
  // With anchors at opposite corners the size is an offset from the parent's size, so the {0, 0}
  // given to Box now means exactly the whole canvas.
  mask->rectTransform()->SetAnchors({0, 0}, {1, 1});
  // The hook is given screen points, so the hole is converted once here. It matches the 200 x 100
  // target exactly.
  const Vector2 holeMin = ToScreen({-100, -50}), holeMax = ToScreen({100, 50});
  mask->SetHitTest([=](Vector2 p) {
    return !(p.x >= holeMin.x && p.x <= holeMax.x && p.y >= holeMin.y && p.y <= holeMax.y);
  });

  EXPECT_EQ(Names(EventSystem::RaycastAll(ToScreen({0, 0}))), (std::vector<std::string>{"Target"}));
  Tap({0, 0}, {0, 0});
  EXPECT_EQ(clicks, 1);
  // Outside the hole the mask catches the tap; what lies below never hears of it.
  EXPECT_EQ(Names(EventSystem::RaycastAll(ToScreen({0, 80}))), (std::vector<std::string>{"Mask"}));
  // 80 is above the hole's edge at 50, and above the target's too.
  Tap({0, 80}, {0, 80});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostAndNeedsPressAndReleaseOnIt) {
  int bottom = 0, top = 0, other = 0;
  // Bottom spans x from -100 to 100 and Top from -50 to 150, so 60 lies in both and -90 in Bottom
  // alone. The caption spans 10 to 90, so taps at 60 also go through it.
  MakeButton("Bottom", canvas_, {0, 0}, &bottom);
  Button* topButton = MakeButton("Top", canvas_, {50, 0}, &top);
  MakeButton("Other", canvas_, {0, 500}, &other);
  // A caption on the top button: tapping it clicks the button.
  auto* caption = Rect("Caption", topButton->transform(), {0.5f, 0.5f}, {0, 0}, {80, 40});
  caption->gameObject()->AddComponent<Text>();

  Tap({60, 0}, {60, 0});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0);
  Tap({-90, 0}, {-90, 0});  // only the bottom button is there
  EXPECT_EQ(bottom, 1);
  Tap({60, 0}, {0, 500});  // released over another button: no click anywhere
  EXPECT_EQ(top, 1);
  EXPECT_EQ(other, 0);
  // Held press while the pointer moves off and back: still a click.
  Input::QueuePress(ToScreen({60, 0}));
  // Stepping between the queued events gives press, move and release a frame each, so the pointer
  // really spends a frame over the other button.
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_TRUE(topButton->isPressed());
  Input::QueueMove(ToScreen({0, 500}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  Input::QueueRelease(ToScreen({60, 0}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(top, 2);
  EXPECT_FALSE(topButton->isPressed());
}

TEST_F(EventSystemTest, DisabledButtonsBlockButDoNotClickAndLookGrey) {
  int bottom = 0, clicks = 0;
  MakeButton("Bottom", canvas_, {0, 0}, &bottom);
  Button* b = MakeButton("Off", canvas_, {0, 0}, &clicks);
  b->SetInteractable(false);
  EXPECT_EQ(b->targetGraphic()->stateTint(), Button::kDisabledTint);
  EXPECT_TRUE(b->targetGraphic()->stateGrey());
  Tap({0, 0}, {0, 0});
  EXPECT_EQ(clicks, 0);
  // Off lies exactly over Bottom, so a count here would mean the tap had fallen through the
  // disabled button.
  EXPECT_EQ(bottom, 0);

  // Interactable again, but inside a non-interactable group.
  b->SetInteractable(true);
  // Put on the canvas root, the group reaches the button as an ancestor, not as a component of its
  // own object.
  auto* group = canvas_->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({0, 0}, {0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->targetGraphic()->stateTint(), Button::kDisabledTint);
  group->SetInteractable(true);
  Tap({0, 0}, {0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->targetGraphic()->stateGrey());
  // A default Color is the untinted look.
  EXPECT_EQ(b->targetGraphic()->stateTint(), Color{});
}

TEST_F(EventSystemTest, PressLooks) {
  int clicks = 0;
  Button* tint = MakeButton("Tint", canvas_, {0, 0}, &clicks);
  Button* shrink = MakeButton("Shrink", canvas_, {0, 400}, &clicks);
  shrink->SetTransition(Button::Transition::Scale);

  Input::QueuePress(ToScreen({0, 0}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(tint->targetGraphic()->stateTint(), Button::kPressedTint);
  Input::QueueRelease(ToScreen({0, 0}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(tint->targetGraphic()->stateTint(), Color{});

  // A press sinks the button; let go, it springs back past its size and settles on it.
  Input::QueuePress(ToScreen({0, 400}));
  // The scale moves over time, so several frames pass before the exact pressed scale is expected;
  // the tint above is checked after one.
  Engine::Run(0.1);
  EXPECT_FLOAT_EQ(shrink->transform()->localScale().x, Button::kPressedScale);
  EXPECT_EQ(shrink->targetGraphic()->stateTint(), Color{});
  Input::QueueRelease(ToScreen({0, 400}));
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Engine::Step(Engine::kHeadlessFrameSeconds);
    // Sampled on every frame because the overshoot is gone by the time the scale settles.
    widest = std::max(widest, shrink->transform()->localScale().x);
  }
  EXPECT_GT(widest, 1.0f) << "the spring overshoots";
  EXPECT_FLOAT_EQ(shrink->transform()->localScale().x, 1);
  EXPECT_EQ(TweenService::ActiveCount(), 0) << "and the movement is over";
}

// A press on a button that is itself not interactable shakes it, says so once and leaves it
// where it was; one held by a group (a panel on its way) neither shakes nor says anything.
TEST_F(EventSystemTest, ARefusedPressShakesTheButtonAndIsReported) {
  int clicks = 0, refused = 0;
  Button* b = MakeButton("Locked", canvas_, {0, 0}, &clicks);
  b->onRefused.AddListener([&] { ++refused; });
  b->SetInteractable(false);
  const Vector3 rest = b->transform()->localPosition();
  Input::QueuePress(ToScreen({0, 0}));
  float farthest = 0;
  for (int i = 0; i < 6; ++i) {
    Engine::Step(Engine::kHeadlessFrameSeconds);
    // The shake may go to either side, so the distance is taken without its sign.
    farthest = std::max(farthest, std::fabs(b->transform()->localPosition().x - rest.x));
  }
  Input::QueueRelease(ToScreen({0, 0}));
  Engine::Run(0.5);
  EXPECT_GT(farthest, Button::kShakeUnits / 3) << "it shook";
  EXPECT_EQ(b->transform()->localPosition(), rest) << "and came back to rest";
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(TweenService::ActiveCount(), 0);

  // The button's own flag is turned back on, leaving the group as the only thing that holds it.
  b->SetInteractable(true);
  auto* group = b->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({0, 0}, {0, 0});
  Engine::Run(0.5);
  EXPECT_EQ(refused, 1) << "a group's hold is no refusal";
  EXPECT_EQ(b->transform()->localPosition(), rest);
}

TEST_F(EventSystemTest, APressThatBeganOverTheInterfaceIsHiddenFromTheWorld) {
  Image* popup = Box("Popup", canvas_, {0, 0}, {200, 200});
  // The popup hides itself the moment it is pressed, before any world code runs.
  struct HideOnPress : Component, PointerHandler {
    void OnPointerDown(Vector2) override { gameObject()->SetActive(false); }
  };
  popup->gameObject()->AddComponent<HideOnPress>();

  Input::QueuePress(ToScreen({0, 0}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  // With the popup inactive, a fresh raycast at this point would find nothing; the two answers
  // below must come from the press itself.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(EventSystem::PointerConsumedThisFrame());
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Input::QueueRelease(ToScreen({0, 0}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  // The frame of the release still counts as consumed; only the next one, without pointer events,
  // is free.
  EXPECT_TRUE(EventSystem::PointerConsumedThisFrame());
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_FALSE(EventSystem::PointerConsumedThisFrame());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());

  // A press over empty canvas belongs to the world.
  Input::QueuePress(ToScreen({0, 600}));
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_FALSE(EventSystem::PointerConsumedThisFrame());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, SliderFollowsPressAndDragAndClampsToItsRange) {
  Image* track = Box("Slider", canvas_, {0, 0}, {400, 40});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  auto* area = Rect("FillArea", track->transform(), {0, 0}, {0, 0}, {0, 0});
  area->SetAnchors({0, 0}, {1, 1});
  auto* fill = Rect("Fill", area, {0, 0}, {0, 0}, {0, 0});
  // At value 20 the fill covers the whole track, so it is kept out of raycasts for the press below
  // to hit the track.
  fill->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
  slider->SetFillRect(fill);
  slider->SetRange(10, 20);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  slider->SetValue(15);
  // 15 is halfway from 10 to 20, hence half of the 400-unit track.
  EXPECT_NEAR(fill->rect().width, 200, 0.01f);
  slider->SetValue(99);
  EXPECT_FLOAT_EQ(slider->value(), 20);

  Input::QueuePress(ToScreen({-100, 0}));  // a quarter along the track
  Engine::Step(Engine::kHeadlessFrameSeconds);
  // The track runs from -200 to 200, so -100 is 100 / 400 = 0.25 along it: 10 + 0.25 * 10 = 12.5.
  EXPECT_NEAR(slider->value(), 12.5f, 0.01f);
  Input::QueueMove(ToScreen({-400, 0}));  // dragged past the left end
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_NEAR(fill->rect().width, 0, 0.01f);
  // One call for each change of value: to 15, 20, 12.5 and 10.
  EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
