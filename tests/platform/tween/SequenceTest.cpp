#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

using namespace fv;

namespace {
// The frame (counted from 1) in which something happened at game time `t`.
int FrameOf(double t) {
  return static_cast<int>(std::lround(t * 60));
}
}  // namespace

TEST_F(TweenTest, SequenceCallbacksFireInTheFrameTheirTimeIsReached) {
  std::vector<int> frames;
  auto mark = [&] { frames.push_back(FrameOf(Time::time())); };
  // Close the curtains, a second later move, half a second later open again.
  Sequence::Create()
      .AppendCallback(mark)
      .AppendInterval(1.f)
      .AppendCallback(mark)
      .AppendInterval(0.5f)
      .AppendCallback(mark)
      .OnComplete(mark);
  Frames(120);
  EXPECT_EQ(frames, (std::vector<int>{1, 60, 90, 90}));
}

TEST_F(TweenTest, SequencedTweensChainJoinAndInsert) {
  Transform* t = box->transform();
  float alpha = 0;
  std::vector<float> xAtCallback;
  Sequence::Create()
      .Append(Tween::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear))
      .Join(Tween::Value(0.f, 1.f, 0.5f, [&](float v) { alpha = v; }).SetEase(Ease::Linear))
      .Append(Tween::LocalMoveX(t, 20.f, 1.f).SetEase(Ease::Linear))  // from 10, read at 1 s
      .InsertCallback(1.5f, [&] { xAtCallback.push_back(t->localPosition().x); });
  TweenService::Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  TweenService::Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(alpha, 1.f);
  TweenService::Update(0.75f, 0.75f);
  ASSERT_EQ(xAtCallback.size(), 1u);
  EXPECT_FLOAT_EQ(xAtCallback[0], 15.f);
  TweenService::Update(1.f, 1.f);
  EXPECT_EQ(t->localPosition().x, 20.f);
  EXPECT_EQ(TweenService::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenAndCallbacks) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step
    int calls;                    // callback at 0.5 s
  };
  const Case cases[] = {
      {LoopType::Restart, {5, 0, 5, 10}, 2},  // a new cycle starts on the start state
      // Backwards passes run the children backwards and fire no callbacks.
      {LoopType::Yoyo, {5, 10, 5, 0}, 1},
  };
  for (const Case& c : cases) {
    float x = 0;
    int calls = 0, done = 0;
    Sequence::Create()
        .Append(Tween::Value(0.f, 10.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(2, c.type)
        .OnComplete([&] { ++done; });
    for (float v : c.expected) {
      TweenService::Update(0.5f, 0.5f);
      EXPECT_FLOAT_EQ(x, v);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, SequenceChildOfADestroyedObjectIsDroppedSilently) {
  GameObject* icon = SceneManager::CreateObject("Icon");
  int calls = 0, seqDone = 0;
  Sequence::Create()
      .Append(Tween::Scale(icon->transform(), 2.f, 0.5f).OnComplete([&] { ++calls; }))
      .AppendCallback([&] { ++calls; })
      .OnComplete([&] { ++seqDone; });
  Frames(10);
  Destroy(icon);
  Frames(60);
  // The child's own callback never runs; the rest of the timeline still does.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seqDone, 1);

  // Tween::Kill reaches a child inside a sequence too.
  float s = 0;
  Sequence::Create()
      .Append(Tween::Scale(box->transform(), 3.f, 1.f).OnUpdate([&] {
        s = box->transform()->localScale().x;
      }))
      .AppendInterval(1.f);
  Frames(10);
  EXPECT_EQ(Tween::Kill(box), 1);
  const float frozen = s;
  Frames(30);
  EXPECT_EQ(s, frozen);
}

TEST_F(TweenTest, FlyToIconsLaunchInOnCompleteAndLandInTurn) {
  // Five icons burst out in 0.2 s, then each flies after 0.25 + 0.05 i s; only the first landing
  // calls back.
  std::vector<int> landings;
  int firstCallbacks = 0;
  for (int i = 0; i < 5; ++i) {
    GameObject* icon = SceneManager::CreateObject("Icon");
    Transform* t = icon->transform();
    Tween::LocalMove(t, {200, 0, 0}, 0.2f).OnComplete([&, t, icon, i] {
      Tween::Move(t, {0, 900, 0}, 0.5f).SetDelay(0.25f + 0.05f * i).OnComplete([&, icon, i] {
        icon->SetActive(false);
        landings.push_back(FrameOf(Time::time()));
        if (i == 0) ++firstCallbacks;
      });
    });
  }
  Frames(120);
  ASSERT_EQ(landings.size(), 5u);
  // 12 frames out, the next flight begins the frame after; 15 + 30 frames later the first lands.
  EXPECT_EQ(landings.front(), 12 + 15 + 30);
  for (size_t i = 1; i < landings.size(); ++i) EXPECT_EQ(landings[i] - landings[i - 1], 3);
  EXPECT_EQ(firstCallbacks, 1);
}

TEST_F(TweenTest, MisusedSequencesWarnAndCarryOn) {
  float x = 0;
  auto loose = Tween::Value(0.f, 1.f, 1.f, [&](float v) { x = v; }).SetLoops(-1);
  auto child = Tween::Value(0.f, 1.f, 1.f, [](float) {});
  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  a.Append(child).Append(loose);  // endless loops cannot be timed inside a sequence
  b.Append(child);                // already in a
  a.Append(a.handle());           // not into itself
  TweenService::Update(0.5f, 0.5f);
  EXPECT_GT(x, 0.f);  // the refused tween still plays on its own
  EXPECT_FLOAT_EQ(a.Duration(), 1.f);
  EXPECT_FLOAT_EQ(b.Duration(), 0.f);
}
