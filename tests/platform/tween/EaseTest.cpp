/*
 * Checks the easing curves as plain functions of t, then the lookup between curves and their
 * names. Properties shared by the whole set are tested in a loop over the enum, while exact shapes
 * are pinned by values worked out from the standard formulas. The last test reads captured log
 * lines to see how an unknown name is handled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"

using namespace fv;

TEST(EaseTest, EveryCurvePinsItsEndsAndRoundTripsItsName) {
  // The cast from int relies on the enum values running from 0 to kTypeCount - 1 without gaps.
  for (int i = 0; i < Ease::kTypeCount; ++i) {
    const Ease e(static_cast<Ease::Type>(i));
    SCOPED_TRACE(e.name());
    EXPECT_EQ(e.Evaluate(0.f), 0.f);
    EXPECT_EQ(e.Evaluate(1.f), 1.f);
    // Values just inside the ends stay close to them: a wrong branch shows up as a jump. (The
    // circular curves are vertical at one end, hence the margin.)
    EXPECT_NEAR(e.Evaluate(1e-4f), 0.f, 0.02f);
    EXPECT_NEAR(e.Evaluate(1 - 1e-4f), 1.f, 0.02f);
    // Parse has to be checked first: FromName falls back to OutQuad, so for that curve the
    // comparison below would pass even if its name were unknown.
    ASSERT_TRUE(Ease::Parse(e.name()).has_value());
    EXPECT_EQ(Ease::FromName(e.name()), e);
  }
}

TEST(EaseTest, KnownValuesOfTheStandardCurves) {
  struct Case {
    Ease::Type type;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.f / 3, 0.5f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutElastic, 0.1f, 1.25f},
  };
  // Two of the rows by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutExpo at 0.5 is 1 -
  // 2^-5 = 0.96875.
  for (const Case& c : cases) {
    SCOPED_TRACE(Ease::Name(c.type));
    EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-4f);
  }
}

TEST(EaseTest, BackCurvesOvershootByTenPercent) {
  float peak = 0, peakAt = 0, dip = 0, dipAt = 0;
  for (int i = 0; i <= 10000; ++i) {
    const float t = i / 10000.f;
    if (float v = Ease::Evaluate(Ease::OutBack, t); v > peak) peak = v, peakAt = t;
    if (float v = Ease::Evaluate(Ease::InBack, t); v < dip) dip = v, dipAt = t;
  }
  // With overshoot 1.70158 the out curve peaks at 1.1 at t = 1 - 2s/(3(s+1)) = 0.580.
  EXPECT_NEAR(peak, 1.1f, 1e-4f);
  EXPECT_NEAR(peakAt, 0.580f, 1e-3f);
  EXPECT_NEAR(dip, -0.1f, 1e-4f);
  // InBack is OutBack turned around, 1 - OutBack(1 - t), so its lowest point lies at 1 - 0.580.
  EXPECT_NEAR(dipAt, 0.420f, 1e-3f);
  EXPECT_NEAR(Ease::Evaluate(Ease::OutBack, 0.63f), 1.0961f, 1e-4f);
  // A smaller overshoot pulls less.
  EXPECT_LT(Ease(Ease::OutBack, 0.5f).Evaluate(0.58f), 1.05f);
}

TEST(EaseTest, UnknownNameWarnsOnceAndFallsBackToTheDefault) {
  Log::StartCapture();
  EXPECT_FALSE(Ease::Parse("outback").has_value());  // names are exact
  EXPECT_EQ(Ease::FromName("OutBak").type(), Ease::OutQuad);
  EXPECT_EQ(Ease::FromName("OutBak").type(), Ease::OutQuad);
  int warnings = 0;
  // Matching on the misspelt name keeps unrelated warnings out of the count.
  for (const LogLine& l : Log::Captured())
    warnings += l.level == LogLevel::Warning && l.text.find("OutBak") != std::string::npos;
  Log::StopCapture();
  EXPECT_EQ(warnings, 1);
}
