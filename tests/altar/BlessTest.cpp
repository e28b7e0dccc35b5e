/*
 * Tests the life of a blessing in a small scene built by hand: a Bless with its icon and time
 * text, and an Altar that it tells of its end. A blessing comes in by one of two paths, a call to
 * BuffStart, or a kind and an end time already in the store when the scene starts. Tests of the
 * second path therefore write the store before they call Build. The checks then follow the icon,
 * the text, IsBlessed and the stored values while simulated time runs.
 */
#include <gtest/gtest.h>

#include "altar/Altar.h"
#include "altar/Bless.h"
#include "economy/Dictionary.h"
#include "foundation/Common.h"
#include "foundation/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class BlessTest : public flint::testing::GameFixture {
 protected:
  // Wires by hand the fields that the game's scene would supply, and does it inside Load, before
  // the first Frame lets the components work with them. The altar gets just its marker, the part
  // that the end of a blessing switches back on.
  void Build() {
    Load([&](fv::Scene& s) {
      bless = s.CreateObject("Bless")->AddComponent<Bless>();
      bless->icon = s.CreateObject("BlessIcon")->AddComponent<fv::Image>();
      bless->timeText =
          s.CreateObject("BlessTime", bless->icon->transform())->AddComponent<fv::Text>();
      // Indexed by BlessType, so the order is fixed: Fox 0, Ape 1, Eagle 2, Bear 3.
      bless->blessSprite = {"ui/bless_fox.svg", "ui/bless_ape.svg", "ui/bless_eagle.svg",
                            "ui/bless_bear.svg"};
      altar = s.CreateObject("Altar")->AddComponent<Altar>();
      altar->magicPoint = s.CreateObject("MagicPoint", altar->transform());
      bless->altar = altar;
    });
    Frame();
  }
  bool IconShown() const { return bless->icon->gameObject()->activeSelf(); }
  std::string IconPath() const {
    // An image may have no sprite yet; the empty path then makes a comparison fail instead of
    // dereferencing null.
    return bless->icon->sprite() ? bless->icon->sprite()->path() : "";
  }
  // Stores the end as an absolute time in the text form ParseGeneral reads. Negative seconds give
  // an end that has already passed.
  static void StoreEndIn(double seconds) {
    fv::Store::SetString(Dictionary::BuffTime,
                         fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(seconds)));
  }
  Bless* bless = nullptr;
  Altar* altar = nullptr;
};

TEST_F(BlessTest, AGrantCountsDownHidesItsIconInTheLastSecondAndResetsTheAltarOnce) {
  Build();
  // As during the altar's rest, so the blessing's end is what shows the marker again.
  altar->magicPoint->SetActive(false);
  EXPECT_FALSE(IconShown()) << "a fresh game has no blessing";
  EXPECT_FALSE(bless->IsBlessed(BlessType::Fox)) << "no fox bonus before any ritual";

  bless->BuffStart(BlessType::Ape, 303);
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(bless->timeText->text(), "5m 03s");
  EXPECT_EQ(IconPath(), "ui/bless_ape.svg");
  EXPECT_TRUE(bless->IsBlessed(BlessType::Ape));
  EXPECT_FALSE(bless->IsBlessed(BlessType::Fox));
  EXPECT_EQ(fv::Store::GetInt(Dictionary::BuffType), 1);
  auto end = fv::Culture::ParseGeneral(fv::Store::GetString(Dictionary::BuffTime));
  ASSERT_TRUE(end);
  EXPECT_NEAR((*end - fv::Clock::Now()).TotalSeconds(), 303, 1);
  EXPECT_EQ(bless->timer->gameObject()->name(), "BuffTime");

  // 1.5 s of the 303 are left here and the icon still shows. After 0.7 s more, 0.8 s are left: the
  // icon is gone but the bonus still counts. One second later the blessing is 0.2 s past its end.
  Run(301.5);
  EXPECT_TRUE(IconShown());
  Run(0.7);
  EXPECT_FALSE(IconShown()) << "under a second left";
  EXPECT_TRUE(bless->IsBlessed(BlessType::Ape)) << "the bonus lasts to the very end";
  EXPECT_FALSE(altar->magicPoint->activeSelf());
  Run(1.0);
  EXPECT_TRUE(altar->magicPoint->activeSelf()) << "the altar's marker is back";
  EXPECT_FALSE(bless->IsBlessed(BlessType::Ape)) << "a run-out blessing gives the plain value";
  // Hidden by hand again, so that a second report of the end would give itself away by showing the
  // marker.
  altar->magicPoint->SetActive(false);
  Run(5.0);
  EXPECT_FALSE(altar->magicPoint->activeSelf()) << "the end is reported once";
}

// A grant replaces the running one and does not add to it. When the Bear's 60 s are over, the
// Fox's 303 s would still have had 303 - 200 - 61 = 42 s to go.
TEST_F(BlessTest, ASecondGrantReplacesKindLengthAndStoredValues) {
  Build();
  bless->BuffStart(BlessType::Fox, 303);
  Run(200);
  bless->BuffStart(BlessType::Bear, 60);
  EXPECT_EQ(IconPath(), "ui/bless_bear.svg");
  EXPECT_EQ(bless->timeText->text(), "1m 00s");
  EXPECT_TRUE(bless->IsBlessed(BlessType::Bear));
  EXPECT_FALSE(bless->IsBlessed(BlessType::Fox));
  EXPECT_EQ(fv::Store::GetInt(Dictionary::BuffType), 3);
  Run(30);
  EXPECT_EQ(bless->timeText->text(), "0m 30s");
  Run(31);
  EXPECT_FALSE(IconShown()) << "the old 303 s countdown no longer holds it open";
  EXPECT_FALSE(bless->nowBlessType.has_value());
}

TEST_F(BlessTest, ARestartWithTimeLeftResumesTheStoredKind) {
  fv::Store::SetInt(Dictionary::BuffType, static_cast<int>(BlessType::Eagle));
  StoreEndIn(70);
  Build();
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(IconPath(), "ui/bless_eagle.svg");
  EXPECT_TRUE(bless->IsBlessed(BlessType::Eagle));
  EXPECT_NEAR(bless->buffTime, 70, 1);
  // 70 s reads "1m 10s", or a second less once time has moved on, so just the minutes are
  // compared.
  EXPECT_EQ(bless->timeText->text().substr(0, 3), "1m ");
  Run(71);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(bless->IsBlessed(BlessType::Eagle));
}

// Stored states that must all come up idle, with no kind blessed.
TEST_F(BlessTest, StoredStatesThatGiveNoBlessing) {
  struct Case {
    const char* what;
    std::function<void()> store;
    bool warns;
  };
  const Case cases[] = {
      {"nothing stored", [] {}, false},
      {"end time passed",
       [] {
         // A valid kind is stored, so the end time alone decides that no blessing comes up.
         fv::Store::SetInt(Dictionary::BuffType, 0);
         StoreEndIn(-10);
       },
       false},
      {"end time that no longer parses",
       [] {
         fv::Store::SetInt(Dictionary::BuffType, 0);
         fv::Store::SetString(Dictionary::BuffTime, "31.13.2026 25:61");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh store and scene. The calls stay paired, because the test framework's
    // own SetUp came before the loop and its TearDown follows it.
    TearDown();
    SetUp();
    c.store();
    Build();
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(bless->nowBlessType.has_value());
    // Checked in both directions: an end that has simply passed is ordinary and must stay silent,
    // while one that cannot be read must warn.
    EXPECT_EQ(fv::Log::CapturedContains(fv::LogLevel::Warning, "BuffTime"), c.warns);
  }
}

// There are four pictures, so the valid kinds are 0 to 3 and 9 lies outside. The kind alone is
// mended; the 50 s left still count and the blessing runs.
TEST_F(BlessTest, AStoredKindOutOfRangeReadsAsFoxInsteadOfIndexingPastThePictures) {
  fv::Store::SetInt(Dictionary::BuffType, 9);
  StoreEndIn(50);
  Build();
  EXPECT_EQ(IconPath(), "ui/bless_fox.svg");
  EXPECT_TRUE(bless->IsBlessed(BlessType::Fox));
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "BuffType"));
  EXPECT_EQ(fv::Store::GetInt(Dictionary::BuffType), 0) << "the kind it is read as is stored";
}

// A clock moved back leaves an end time days ahead; the blessing must not run for days.
TEST_F(BlessTest, AStoredEndFurtherAheadThanAnyBlessingIsCutToTheRitualsLength) {
  fv::Store::SetInt(Dictionary::BuffType, static_cast<int>(BlessType::Bear));
  // Three days are 259200 s. The stored kind is kept and the length is cut, and the shortened end
  // goes back into the store so that the next start does not meet the old one.
  StoreEndIn(3 * 24 * 3600);
  Build();
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "BuffTime"));
  EXPECT_NEAR(bless->buffTime, Bless::kRitualSeconds, 1);
  EXPECT_NEAR(Common::StoredSecondsLeft(Dictionary::BuffTime), Bless::kRitualSeconds, 1);
  Run(Bless::kRitualSeconds + 1);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(bless->IsBlessed(BlessType::Bear));
}

}  // namespace
