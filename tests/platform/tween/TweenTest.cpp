#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

using namespace fv;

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

TEST_F(TweenTest, LocalScaleWithBackOutOvershootsThenSettles) {
  Transform* t = box->transform();
  t->SetLocalScale({0, 0, 0});
  float peak = 0;
  auto h = Tween::Scale(t, 1.f, 0.5f).SetEase(Ease::OutBack);
  for (int i = 0; i < 30; ++i) {
    TweenService::Update(1.f / 60, 1.f / 60);
    peak = std::max(peak, t->localScale().x);
  }
  EXPECT_GT(peak, 1.09f);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(h.IsActive());
}
