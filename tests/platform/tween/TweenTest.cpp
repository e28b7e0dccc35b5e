#include <gtest/gtest.h>

#include <vector>

#include "TweenTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

using namespace fv;

namespace {
constexpr float kFrame = 1.f / 60;

void Step(float dt = kFrame) {
  TweenService::Update(dt, dt);
}
}  // namespace

TEST_F(TweenTest, NumberReachesExactEndBeforeOnComplete) {
  float x = 0;
  float atComplete = -1;
  int completions = 0;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 7.3f, 1.f).OnComplete([&] {
    atComplete = x;
    ++completions;
  });
  Frames(30);
  // Default ease is quadratic ease-out: half the time gives three quarters of the way.
  EXPECT_NEAR(x, 7.3f * 0.75f, 1e-4);
  Frames(30);
  EXPECT_EQ(atComplete, 7.3f);
  EXPECT_EQ(completions, 1);
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenService::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
  float x = 0;
  int done = 0;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 5.f, 0.f).OnComplete([&] { ++done; });
  EXPECT_EQ(done, 0);  // nothing happens before the pass
  Step();
  EXPECT_EQ(x, 5.f);
  EXPECT_EQ(done, 1);
  // With a delay it completes in the step where the delay runs out.
  Tween::DelayedCall(0.1f, [&] { ++done; });
  for (int i = 0; i < 5; ++i) Step(0.02f);
  EXPECT_EQ(done, 1);
  Step(0.02f);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, TweenStartedInsideOnCompleteBeginsCleanlyOnTheNextUpdate) {
  float x = 0;
  std::vector<float> seen;
  TweenHandle second;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f)
      .SetEase(Ease::Linear)
      .OnComplete([&] {
        second = Tween::To([&] { return x; }, [&](float v) { x = v; }, 3.f, 1.f)
                     .SetEase(Ease::Linear)
                     .OnUpdate([&] { seen.push_back(x); });
      });
  Step(0.5f);
  EXPECT_EQ(x, 1.f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(seen.empty());  // not stepped in the pass that created it
  Step(0.25f);
  // Starts from the first tween's end and takes the whole of its own first step, no leftover.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 1.5f);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEndsAndKeepsTheLeftover) {
  float x = 0;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f);
  Step(0.4f);
  EXPECT_EQ(x, 0.f);
  x = 4;  // moved while waiting: the tween starts from here
  Step(0.2f);
  EXPECT_FLOAT_EQ(x, 4 + 6 * 0.1f);
}

TEST_F(TweenTest, LoopsTurnAtTheRightValues) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s linear 0 -> 10 tween
    int steps;
  };
  const Case cases[] = {
      {2, LoopType::Yoyo, {5, 10, 5, 0}, 2},
      {3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, 3},
      {2, LoopType::Restart, {5, 0, 5, 10}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    float x = 0;
    int steps = 0;
    bool done = false;
    Tween::Value(0.f, 10.f, 1.f, [&](float v) { x = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_FALSE(done);
      Step(0.5f);
      EXPECT_FLOAT_EQ(x, c.expected[i]) << "step " << i;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsTurningAndNeverCompletes) {
  float x = 0;
  bool done = false;
  auto h = Tween::Value(0.f, 1.f, 0.5f, [&](float v) { x = v; })
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo)
               .OnComplete([&] { done = true; });
  for (int cycle = 0; cycle < 100; ++cycle) {
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, cycle % 2 == 0 ? 1.f : 0.f);
  }
  EXPECT_FALSE(done);
  EXPECT_TRUE(h.IsActive());
  // An endless loop of zero length holds its end instead of spinning forever.
  float y = 0;
  Tween::Value(0.f, 2.f, 0.f, [&](float v) { y = v; }).SetLoops(-1);
  Step();
  EXPECT_EQ(y, 2.f);
}

TEST_F(TweenTest, TweenOnADestroyedObjectNeverCallsBack) {
  int calls = 0;
  auto h =
      Tween::LocalMove(box->transform(), {5, 0, 0}, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
      });
  Frames(10);
  const int before = calls;
  // Destroyed during the frame: the tween pass runs before the flush and must already skip it.
  Destroy(box);
  Frames(120);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(TweenService::ActiveCount(), 0);
  // Every call on the dead handle is harmless.
  h.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { ++calls; });
  h.Goto(0.5f);
  h.Kill(true);
  h.Play();
  EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, LinkedTweenPausesWhileItsObjectIsInactiveOnlyWhenAsked) {
  float held = 0, free = 0;
  Tween::Value(0.f, 1.f, 1.f, [&](float v) { held = v; }).SetEase(Ease::Linear).SetLink(box, true);
  Tween::Value(0.f, 1.f, 1.f, [&](float v) { free = v; }).SetEase(Ease::Linear).SetTarget(box);
  Step(0.25f);
  box->SetActive(false);
  Step(0.25f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(held, 0.25f);
  // A panel hidden at once still finishes its closing tween on the hidden window.
  EXPECT_FLOAT_EQ(free, 0.75f);
  box->SetActive(true);
  Step(0.25f);
  EXPECT_FLOAT_EQ(held, 0.5f);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfTheObjectOnly) {
  Transform* t = box->transform();
  GameObject* other = SceneManager::CreateObject("Other");
  int completes = 0;
  auto a = Tween::Scale(t, 1.f, 0.5f).OnComplete([&] { ++completes; });
  auto b = Tween::LocalMoveY(t, 120.f, 0.1f).OnComplete([&] { ++completes; });
  auto c = Tween::Scale(other->transform(), 2.f, 0.5f);
  EXPECT_TRUE(Tween::IsTweening(box));
  EXPECT_EQ(Tween::Kill(t), 2);  // by component means by its object
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  Frames(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));  // untouched: killed before its first step

  // Killing with completion lands on the end value and says so.
  t->SetLocalScale({0, 0, 0});
  Tween::Scale(t, 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completes; });
  Frames(5);
  EXPECT_EQ(Tween::Kill(box, true), 1);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, GotoJumpsAndPastTheEndCompletes) {
  float x = 0;
  int done = 0;
  auto fade =
      Tween::Value(0.f, 1.f, 1.5f, [&](float v) { x = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++done;
      });
  fade.Goto(0.75f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FALSE(fade.IsPlaying());  // paused unless asked to play on
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  fade.Goto(0.3f, true);
  Step(0.3f);
  EXPECT_FLOAT_EQ(x, 0.4f);
  fade.Goto(5.f);  // a skip button: ends at once
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(done, 1);
  fade.Goto(5.f);  // and again on the finished tween: nothing
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Tween::Value(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween::Value(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, PauseHoldsAndRelativeAddsToTheStart) {
  Transform* t = box->transform();
  t->SetLocalPosition({1, 2, 0});
  auto h = Tween::LocalMove(t, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetRelative();
  Step(0.5f);
  EXPECT_EQ(t->localPosition(), Vector3(6, 2, 0));
  h.Pause();
  Step(0.5f);
  EXPECT_EQ(t->localPosition(), Vector3(6, 2, 0));
  h.Play();
  Step(0.5f);
  EXPECT_EQ(t->localPosition(), Vector3(11, 2, 0));
}

TEST_F(TweenTest, WorldMoveAndRotationUnderAParent) {
  GameObject* parent = SceneManager::CreateObject("Parent");
  parent->transform()->SetLocalPosition({100, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  box->transform()->SetParent(parent->transform(), false);
  Tween::Move(box->transform(), {110, 20, 0}, 0.5f);
  Tween::MoveX(parent->transform(), 12.f, 0.5f).SetDelay(1.f);  // after the child arrived
  Tween::Rotate(box->transform(), 90.f, 0.5f);
  Frames(30);
  EXPECT_NEAR(box->transform()->position().x, 110, 1e-3);
  EXPECT_NEAR(box->transform()->position().y, 20, 1e-3);
  EXPECT_NEAR(box->transform()->localPosition().x, 5, 1e-3);  // (110 - 100) / 2
  EXPECT_NEAR(box->transform()->rotation(), 90, 1e-3);
  Frames(60);
  EXPECT_FLOAT_EQ(parent->transform()->position().x, 12.f);
}

TEST_F(TweenTest, PanelGrowsWithBackOutAndRefusesReopeningUntilTheCloseEnds) {
  // The common panel: grow the window 0 -> 1 in 0.5 s (OutBack), shrink it in 0.5 s (InBack),
  // each killing the other first; isOpen changes only when a tween ends.
  Transform* win = box->transform();
  bool isOpen = false;
  auto open = [&] {
    if (isOpen) return false;
    Tween::Kill(win);
    win->SetLocalScale({0, 0, 0});
    Tween::Scale(win, 1.f, 0.5f).SetEase("OutBack").OnComplete([&] { isOpen = true; });
    return true;
  };
  auto close = [&] {
    if (!isOpen) return;
    Tween::Kill(win);
    Tween::Scale(win, 0.f, 0.5f).SetEase(Ease::InBack).OnComplete([&] { isOpen = false; });
  };
  ASSERT_TRUE(open());
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, win->localScale().x);
    EXPECT_EQ(isOpen, i == 29);
  }
  // Frames land on t = k/30: the highest, at 17/30, is just under the curve's 1.1.
  EXPECT_NEAR(peak, 1.0997f, 1e-4f);
  EXPECT_EQ(win->localScale(), Vector3(1, 1, 1));
  close();
  Frames(15);
  EXPECT_TRUE(isOpen);                               // still closing
  EXPECT_NEAR(win->localScale().x, 1.0877f, 1e-4f);  // InBack swells a little before shrinking
  Frames(15);
  EXPECT_FALSE(isOpen);
  EXPECT_EQ(win->localScale(), Vector3(0, 0, 0));
  EXPECT_TRUE(open());
}
