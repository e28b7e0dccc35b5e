#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farming/MapType.h"
#include "farming/SeedSeekerNPC.h"
#include "foundation/Common.h"
#include "foundation/Forecast.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "support/GameFixture.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

// What a line is about and when, in a form a failure prints readably.
std::string Describe(const ForecastLine& l) {
  std::string s = l.topic;
  if (!l.name.empty()) s += ":" + l.name;
  if (l.count != 1) s += "x" + std::to_string(l.count);
  return s + (l.whileClosed ? " closed " : " playing ") +
         std::to_string(static_cast<int>(l.seconds));
}

std::vector<std::string> Describe(const std::vector<ForecastLine>& lines) {
  std::vector<std::string> out;
  for (const ForecastLine& l : lines) out.push_back(Describe(l));
  return out;
}

class ForecastTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadAllContent();
    now = fv::Clock::Now();  // 2026-12-22 09:00:00
  }

 public:
  // A local time `minutes` from now as the game stores it.
  std::string At(double minutes) const {
    return fv::Culture::FormatGeneral(now.AddMinutes(minutes));
  }
  void Plot(int index, const std::string& crop, const std::string& readyAt) const {
    fv::Store::SetString("GroundData" + std::to_string(index),
                         "{\"index\":" + std::to_string(index) + ",\"level\":1,\"crop\":\"" + crop +
                             "\",\"cropCount\":1,\"harvestTime\":\"" + readyAt +
                             "\",\"harvestCount\":0,\"needLevel\":1,\"upgradePrice\":0,"
                             "\"upgradeGrowthPrice\":0}");
  }

  fv::DateTime now;
};

// The stored states a returning player meets most, each with what the summary and the forecast
// must say. A fresh yard at level 1 holds 100 of each; the woodcutter adds 7 every 7 s and the
// miner 6 every 6 s.
TEST_F(ForecastTest, StoredStatesGiveKnownSummariesAndForecasts) {
  struct Case {
    const char* what;
    std::function<void(ForecastTest&)> store;
    double awayMinutes;  // the stored "Offline" moment, this long before now
    std::vector<std::string> summary;
    std::vector<std::string> forecast;
  };
  const Case cases[] = {
      {"nothing stored: only the yard and the chest, while playing",
       [](ForecastTest&) {},
       120,
       {},
       {"StoneStorage playing 102", "WoodStorage playing 105", "LuckyChest playing 180"}},
      {"everything ready while away",
       [](ForecastTest& t) {
         t.Plot(0, "Wheat", t.At(-90));
         t.Plot(1, "Corn", t.At(-5));
         fv::Store::SetString("Husbandry", "[{\"name\":\"Boar\",\"harvestTime\":\"" + t.At(-30) +
                                               "\",\"harvestCount\":2}]");
         fv::Store::SetInt("BuffType", 2);
         fv::Store::SetString("BuffTime", t.At(-100));
         fv::Store::SetString("AltarTime", t.At(-95));
         fv::Store::SetInt("WoodStorage", 100);
         fv::Store::SetInt("StoneStorage", 100);
         fv::Store::SetInt("LoginTask" + fv::Culture::FormatShortDate(t.now), 1);
       },
       120,
       {"Plot:Wheatx2 closed 0", "Animal:Boar closed 0", "Blessing closed 0", "Altar closed 0",
        "Tasks playing 0"},
       {"Plot:Wheat closed 0", "Plot:Corn closed 0", "Animal:Boar closed 0",
        "WoodStorage playing 0", "StoneStorage playing 0", "LuckyChest playing 180"}},
      {"a storage half full, a plot before the absence and one still growing",
       [](ForecastTest& t) {
         t.Plot(0, "Wheat", t.At(-200));  // ready before the player left: not news
         t.Plot(1, "Pumpkin", t.At(59));
         fv::Store::SetInt("WoodStorage", 50);
         fv::Store::SetString("BuffTime", t.At(3));
       },
       120,
       {},
       {"Plot:Wheat closed 0", "Blessing closed 180", "Plot:Pumpkin closed 3540",
        "WoodStorage playing 56", "StoneStorage playing 102", "LuckyChest playing 180"}},
      {"the clock moved back below the last recorded moment",
       [](ForecastTest& t) {
         t.Plot(0, "Wheat", t.At(10));
         // Ends further off than any blessing, cool-down or growth: cut as the modules cut them.
         fv::Store::SetString("BuffTime", t.At(600));
         fv::Store::SetString("AltarTime", t.At(600));
         fv::Store::SetString("Husbandry", "[{\"name\":\"Boar\",\"harvestTime\":\"" + t.At(600) +
                                               "\",\"harvestCount\":2}]");
       },
       -60,
       {},
       {"Plot:Wheat closed 35", "Animal:Boar closed 120", "Altar closed 300", "Blessing closed 303",
        "StoneStorage playing 102", "WoodStorage playing 105", "LuckyChest playing 180"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fv::Store::DeleteAll();
    c.store(*this);
    EXPECT_EQ(Describe(Forecast::BecameReady(now.AddMinutes(-c.awayMinutes), now)), c.summary);
    EXPECT_EQ(Describe(Forecast::Upcoming(now)), c.forecast);
  }
}

// A ready time that reads in no culture's form starts its wait again, as the plot does at start.
TEST_F(ForecastTest, WhatTheStoreCannotReadWaitsAgainAndIsNoNews) {
  Plot(0, "Wheat", "sometime soon");
  Plot(1, "Acorn", At(-5));  // no such crop: the plot starts fresh
  fv::Store::SetString("Husbandry", "not a list");
  fv::Store::SetString("BuffTime", "later");
  fv::Store::SetString("LoginTaskData" + fv::Culture::FormatShortDate(now),
                       "{\"Progress\":1,\"MaxProgress\":1,\"Status\":2}");
  fv::Store::SetInt("LoginTask" + fv::Culture::FormatShortDate(now), 1);  // claimed already
  EXPECT_EQ(Describe(Forecast::BecameReady(now.AddMinutes(-60), now)), std::vector<std::string>{});
  const std::vector<std::string> lines = Describe(Forecast::Upcoming(now));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Plot:Wheat closed 35") << "a whole growth at level 1";
  EXPECT_EQ(lines.size(), 4u) << "one plot, the two storages and the chest";
}

// The seeker's own rule says where an expedition heads: a find at each cycle's end it can pay
// for, and home after the cycle that leaves it nothing or the first it cannot pay for.
TEST(SeekerOutlookTest, AnExpeditionPaysEachCycleItCanAndComesHomeAfterTheLast) {
  struct Case {
    int vitality;
    bool find;
    double untilHome;
  };
  // Cycles of 30 s costing 10, with 12 s left of the current one.
  const Case cases[] = {
      {25, true, 72},  // pays two, the third ends it
      {20, true, 42},  // the second leaves it at 0
      {5, false, 12},  // cannot pay: home at its end
  };
  for (const Case& c : cases) {
    const SeedSeekerNPC::Outlook o = SeedSeekerNPC::Ahead(12, 30, c.vitality, 10);
    EXPECT_EQ(o.findComing, c.find) << c.vitality;
    EXPECT_DOUBLE_EQ(o.untilFind, 12) << c.vitality;
    EXPECT_DOUBLE_EQ(o.untilHome, c.untilHome) << c.vitality;
  }
}

// "Next up" while playing: the seeker away on its expedition, and the chest counted from the
// cycle this run started, whatever the stored moment of the last run's cycle says.
class ForecastWhilePlayingTest : public MainSceneFixture {
 protected:
  double Seconds(const std::string& topic) {
    for (const ForecastLine& l : Forecast::Upcoming(fv::Clock::Now()))
      if (l.topic == topic) return l.seconds;
    ADD_FAILURE() << "no line " << topic;
    return -1;
  }
};

TEST_F(ForecastWhilePlayingTest, TheChestCountsFromThisRunsCycleAfterAShortAbsence) {
  // Two minutes away pay nothing, so the cycle starts at once without storing the time again.
  fv::Store::SetString("Offline", fv::Culture::FormatGeneral(fv::Clock::Now().AddMinutes(-2)));
  StartMain();
  Run(20);
  EXPECT_NEAR(Seconds("LuckyChest"), 180 - 20, 0.1) << "three ticks from the start of this run";
  Run(50);
  ASSERT_EQ(UIMrg::Instance()->MainPanel()->boxCount, 1);
  EXPECT_NEAR(Seconds("LuckyChest"), 50 + 60, 0.1);
}

TEST_F(ForecastWhilePlayingTest, TheSeekerAwayTellsItsNextFindAndItsReturn) {
  StartMain();
  auto* seeker = fv::SceneManager::FindObjectOfType<SeedSeekerNPC>();
  ASSERT_NE(seeker, nullptr);
  seeker->needVitality = 10;
  seeker->nowVitality = 25;
  seeker->BeginSeeking(MapType::Plain);
  Run(5.5);
  const double cycle = seeker->CycleLength();
  EXPECT_NEAR(Seconds("SeekerFind"), seeker->harvestInterval, 1e-6);
  EXPECT_NEAR(Seconds("SeekerReturn"), seeker->harvestInterval + 2 * cycle, 1e-6)
      << "25 pays two finds of 10; the third cycle ends it";
}

TEST_F(ForecastTest, TimesReadAsTheCultureWritesThem) {
  const auto when = [&](bool closed, double seconds) {
    ForecastLine line;
    line.whileClosed = closed;
    line.seconds = seconds;
    return Forecast::When(line, now);
  };
  EXPECT_EQ(when(true, 0), "Ready");
  EXPECT_EQ(when(true, 1800), "9:30 AM");
  EXPECT_EQ(when(true, 86400), "12/23/2026 9:00 AM") << "another day carries its date";
  EXPECT_EQ(when(false, 125), "in 2m 05s of play");
  EXPECT_EQ(when(false, 3900), "in 1h 05m of play");
  EXPECT_EQ(Common::DurationText(3599.4), "59m 59s");
  EXPECT_EQ(Common::DurationText(3601), "1h 01m") << "never shows less time than is left";
  fv::Culture::Set("pt-BR");
  EXPECT_EQ(when(true, 1800), "09:30");
  fv::Culture::Set("en-US");
}

// Away for two days reads "2 days", not "48h 00m", in every language.
TEST_F(ForecastTest, ADayOrMoreReadsInDays) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{86340, "23h 59m"},
               {86400, "1 day"},
               {86400 + 3600, "1 day 1h"},
               {2 * 86400, "2 days"},
               {2 * 86400 + 3 * 3600, "2 days 3h"},
               {2 * 86400 + 3 * 3600 + 59, "2 days 4h"}};
  for (const auto& c : cases) EXPECT_EQ(Common::DurationText(c.seconds), c.text) << c.seconds;
  for (const std::string& language : fv::TranslationService::Languages()) {
    fv::TranslationService::SetCurrentLanguage(language);
    const std::string two = Common::DurationText(2 * 86400);
    EXPECT_NE(two.find('2'), std::string::npos) << language << ": " << two;
    EXPECT_EQ(two.find("48"), std::string::npos) << language << ": " << two;
    EXPECT_NE(two, Common::DurationText(2 * 86400 + 5 * 3600)) << language;
  }
  fv::TranslationService::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace flint::testing
