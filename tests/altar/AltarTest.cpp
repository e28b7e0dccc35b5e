// The altar and its sacrifice panel in the village as the game builds it: the demand, paying it
// or watching an ad, the ritual, the blessing it grants and the altar's rest after it.

#include <gtest/gtest.h>

#include "altar/Altar.h"
#include "altar/Bless.h"
#include "altar/Sacrifice.h"
#include "altar/UISacrificePanel.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "foundation/Common.h"
#include "foundation/Modules.h"
#include "foundation/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameContent.h"
#include "support/GameFixture.h"
#include "support/QuietAds.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint::testing {
namespace {

// The store key a drawn demand is kept under, as JSON. Tests read it directly to tell a demand
// that was stored from one that was deleted after its ritual.
constexpr const char* kDemandKey = "RandomSacrifice";

// Runs each test against the "Main" scene. The order matters: SetUp fills the store, the test
// adjusts it, and StartVillage then loads the scene on those values and fetches the three
// pointers, which are null until then.
class AltarTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadAllContent();
    fv::Store::SetInt("Guide", 1);
    // A stock well above the demands most tests store, so an offering succeeds unless a test
    // lowers the count. A test that needs another stock overwrites it before StartVillage.
    for (const char* r : {"Meat", "Wood", "Stone"}) fv::Store::SetInt(r, 1000);
  }
  // Starts (or restarts) the village on what the store holds.
  void StartVillage() {
    ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
    Frame();
    // Fetched again at every start, because loading the scene builds new objects. A pointer kept
    // from before a restart must not be used after it.
    panel = UIMrg::Instance()->SacrificePanel();
    ASSERT_NE(panel, nullptr);
    altar = panel->altar;
    bless = panel->bless;
    ASSERT_NE(altar, nullptr);
    ASSERT_NE(bless, nullptr);
  }
  // The 0.6 s let the panel finish opening, so the checks that follow see it settled. Tests wait
  // the same span after UnActive before they open it again.
  void Open() {
    panel->Active();
    Run(0.6);
  }
  // Stores a fixed demand through Sacrifice's own SaveData, so the text has the form the panel
  // reads back. It has to be there before the panel opens, or the panel draws a random one.
  static void Demand(const char* item, int count) { Sacrifice(item, count).SaveData(); }
  static int Count(const char* resource) { return fv::Store::GetInt(resource); }
  // The tips are found by the number of their TipType, so the order of tipsList has to follow the
  // order of the enum.
  bool TipShown(TipType tip) const {
    return UIMrg::Instance()->TipsPanel()->tipsList[static_cast<size_t>(tip)]->activeSelf();
  }
  // Asks for activity in the hierarchy, so a marker that is on but sits under a switched-off
  // parent counts as hidden.
  bool PointShown() const { return altar->magicPoint->activeInHierarchy(); }
  bool ZoneShown() const { return altar->magicZone->activeInHierarchy(); }
  // Reads the end time from the store and not from the altar's timer, so it measures what a
  // restart would resume from.
  static double AltarSecondsLeft() { return Common::StoredSecondsLeft("AltarTime"); }

  UISacrificePanel* panel = nullptr;
  Altar* altar = nullptr;
  Bless* bless = nullptr;
};

// Follows one demand through its first opening, a second opening of the same panel and a reload of
// the scene. The last check compares the stored text itself, so a demand that was drawn again or
// rewritten differently would show.
TEST_F(AltarTest, ADemandIsDrawnOnceAndKeptAcrossOpeningsAndARestart) {
  StartVillage();
  Open();
  ASSERT_TRUE(fv::Store::HasKey(kDemandKey));
  const std::string stored = fv::Store::GetString(kDemandKey);
  // With a start position of 0, rfind can match nowhere but at the beginning, which makes this a
  // test for a prefix.
  EXPECT_EQ(stored.rfind("{\"needItem\":\"", 0), 0u) << "fields in their order: " << stored;
  EXPECT_TRUE(panel->sacrifice.IsValid()) << stored;
  // A copy, not a reference: the restart below replaces the panel that holds the original.
  const Sacrifice first = panel->sacrifice;
  panel->UnActive();
  Run(0.6);
  Open();
  EXPECT_EQ(panel->sacrifice, first);
  StartVillage();
  Open();
  EXPECT_EQ(panel->sacrifice, first) << "a restart keeps the demand";
  EXPECT_EQ(fv::Store::GetString(kDemandKey), stored);
}

TEST_F(AltarTest, ADrawIsABaseResourceFromOneToThreeHundred) {
  bool seen[3] = {};
  // If the three resources are equally likely, 300 draws leave out a given one with a chance of
  // (2/3)^300, which is practically zero, so the check on all three does not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    const Sacrifice s = Sacrifice::Draw();
    ASSERT_TRUE(s.IsValid()) << s.needItem << " " << s.count;
    // Slot 2 takes whatever is neither Meat nor Stone. The IsValid check just before it is what
    // makes that mean Wood.
    seen[s.needItem == "Meat" ? 0 : s.needItem == "Stone" ? 1 : 2] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every resource is asked for";
}

// A stored demand the altar could never have made is drawn afresh instead of asking for nothing
// or for something no counter shows.
TEST_F(AltarTest, AStoredDemandThatIsNoDemandIsDrawnAfresh) {
  // Each text breaks the rules in its own way: no JSON at all, a resource outside the three, a
  // count of zero, one below zero, one far too large, and a missing needItem.
  const char* cases[] = {"not json",
                         R"({"needItem":"Gold","count":150})",
                         R"({"needItem":"Wood","count":0})",
                         R"({"needItem":"Wood","count":-40})",
                         R"({"needItem":"Wood","count":90000})",
                         R"({"count":150})"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    fv::Store::SetString(kDemandKey, text);
    StartVillage();
    // Capturing starts once the village is up, so that the warning looked for is the one logged
    // when the panel opens and reads the demand.
    fv::Log::StartCapture();
    Open();
    EXPECT_TRUE(panel->sacrifice.IsValid());
    EXPECT_NE(fv::Store::GetString(kDemandKey), text) << "the new demand is stored";
    EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "RandomSacrifice"));
    panel->UnActive();
    Run(0.6);
  }
}

// The smallest possible shortfall, 149 of 150. The refusal must leave everything as it was: stock,
// stored demand, altar state and blessing.
TEST_F(AltarTest, OneShortOfTheDemandShowsRedAndRefusesWithTheUpgradeTip) {
  Demand("Wood", 150);
  fv::Store::SetInt("Wood", 149);
  StartVillage();
  Open();
  const fv::Text* count = panel->woodCountText;
  // The count text is a child of its resource's row, and the row is what gets switched on or off.
  // Hence the step up to the parent.
  EXPECT_TRUE(count->transform()->parent()->gameObject()->activeSelf()) << "the wood row";
  EXPECT_FALSE(panel->meatCountText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(panel->stoneCountText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(count->text(), "149");
  EXPECT_EQ(panel->woodNeedText->text(), "/150");
  EXPECT_EQ(count->color(), UIBuildingPanel::kLackColor);
  panel->Confirm();
  EXPECT_TRUE(TipShown(TipType::UpgradeTip));
  EXPECT_EQ(Count("Wood"), 149);
  EXPECT_EQ(fv::Store::GetString(kDemandKey), R"({"needItem":"Wood","count":150})");
  EXPECT_EQ(altar->state(), Altar::State::Available);
  EXPECT_FALSE(bless->nowBlessType.has_value());
}

// The other side of the boundary: 150 of 150 is enough, so the stock is compared with "at least"
// and not with "more than". The untouched Meat shows that just the demanded resource is charged.
TEST_F(AltarTest, PayingExactlyTheDemandEmptiesTheStockAndPerformsTheRitual) {
  Demand("Wood", 150);
  fv::Store::SetInt("Wood", 150);
  StartVillage();
  Open();
  EXPECT_EQ(panel->woodCountText->color(), UIBuildingPanel::kEnoughColor);
  panel->Confirm();
  EXPECT_EQ(Count("Wood"), 0);
  EXPECT_EQ(Count("Meat"), 1000);
  EXPECT_EQ(altar->state(), Altar::State::Ritual);
  ASSERT_TRUE(bless->nowBlessType.has_value());
  // 303 s is 5 * 60 + 3. No time has run since Confirm, so the grant itself has to write the text
  // instead of leaving it to the countdown's next step.
  EXPECT_EQ(bless->timeText->text(), "5m 03s");
  EXPECT_FALSE(fv::Store::HasKey(kDemandKey)) << "the next demand is drawn afresh";
  Run(0.6);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel closed for the ritual";
}

// The stock may change behind the open panel; what it is when Confirm is pressed decides.
TEST_F(AltarTest, ConfirmChecksTheLiveStockSoNoCountGoesNegative) {
  Demand("Stone", 200);
  fv::Store::SetInt("Stone", 250);
  StartVillage();
  Open();
  // Takes the stock from 250 to 100 while the panel still shows what it read on opening. Paying
  // 200 on the strength of the old figure would leave -100.
  GameManager::Instance()->StoneCount(-150);
  panel->Confirm();
  EXPECT_EQ(Count("Stone"), 100);
  EXPECT_TRUE(TipShown(TipType::UpgradeTip));
  EXPECT_EQ(panel->stoneCountText->text(), "100") << "the row shows the stock as it is now";
  EXPECT_EQ(panel->stoneCountText->color(), UIBuildingPanel::kLackColor);
  EXPECT_EQ(altar->state(), Altar::State::Available);
}

TEST_F(AltarTest, OneOpeningPerformsOneRitualHoweverOftenItsButtonsArePressed) {
  Demand("Meat", 100);
  // QuietAds notes which advertisement was asked for, and Asked() stays empty while there was
  // none. That lets the test prove that ViewAd did nothing after the payment.
  QuietAds& ads = QuietAds::Start();
  StartVillage();
  Open();
  panel->Confirm();
  // Copied before the further presses, because a second ritual could grant another kind and the
  // comparison below would then have nothing to go by.
  const BlessType granted = *bless->nowBlessType;
  // Taps during the close animation, and a late ad reward for the same opening.
  panel->Confirm();
  panel->ViewAd();
  panel->SacrificeResult();
  // 0.2 s is well inside the 0.6 s the tests allow for closing, so the next press still reaches a
  // panel that is on its way out.
  Run(0.2);
  panel->Confirm();
  EXPECT_EQ(Count("Meat"), 900) << "paid once";
  EXPECT_EQ(ads.Asked(), std::nullopt) << "no advertisement for a paid offering";
  EXPECT_EQ(*bless->nowBlessType, granted);
  EXPECT_FALSE(fv::Store::HasKey(kDemandKey)) << "no second demand drawn and stored";
}

// The ad path has two steps: ViewAd asks for the advertisement, and the ritual starts when the
// reward for "Sacrifice" comes back. The stock of 1000 would cover the 280, so a payment made by
// mistake would show as 720 Meat.
TEST_F(AltarTest, TheAdRitualPaysNothingAndDeletesTheDemand) {
  Demand("Meat", 280);
  QuietAds& ads = QuietAds::Start();
  StartVillage();
  Open();
  panel->ViewAd();
  ASSERT_EQ(ads.Asked(), AdType::Sacrifice);
  // The advertisement watched: its purpose is paid through the module that owns it.
  Modules::AdRewarded("Sacrifice");
  for (const char* r : {"Meat", "Wood", "Stone"}) EXPECT_EQ(Count(r), 1000) << r;
  EXPECT_FALSE(fv::Store::HasKey(kDemandKey));
  EXPECT_EQ(altar->state(), Altar::State::Ritual);
  EXPECT_TRUE(bless->nowBlessType.has_value());
}

TEST_F(AltarTest, TheRitualHidesTheInterfaceZoomsInAndItsEndStartsTheRest) {
  Demand("Meat", 100);
  StartVillage();
  UIMainPanel* main = UIMrg::Instance()->MainPanel();
  fv::Camera* cam = fv::Camera::main();
  // Read before the ritual, because the zoom is an offset from this size and the camera has to
  // come back to it afterwards.
  const float base = cam->orthographicSize();
  Open();
  panel->Confirm();
  EXPECT_TRUE(ZoneShown());
  EXPECT_FALSE(PointShown());
  Run(1.0);
  EXPECT_NEAR(cam->orthographicSize(), base + Altar::kRitualZoom, 1e-3);
  EXPECT_TRUE(main->warning->gameObject()->activeSelf());
  EXPECT_FALSE(main->btnList->activeSelf()) << "the main buttons are away";
  EXPECT_FALSE(fv::Store::HasKey("AltarTime")) << "the rest starts when the ritual ends";

  Run(2.2);  // the fire's animation lasts 3 s and says when it is done
  EXPECT_EQ(altar->state(), Altar::State::Cooling);
  EXPECT_TRUE(main->btnList->activeSelf());
  // The ritual ended 3 s after Confirm and 3.2 s have run, so about 0.2 s of the rest are already
  // gone. The tolerance covers that.
  EXPECT_NEAR(AltarSecondsLeft(), Altar::kCoolDownSeconds, 1.5);
  EXPECT_TRUE(ZoneShown()) << "the fire burns through the rest";
  Run(1.0);
  EXPECT_NEAR(cam->orthographicSize(), base, 1e-3);
  EXPECT_EQ(altar->timer->gameObject()->name(), "Altar");

  // 1.2 s of the rest have passed by now, so this stops about 1.8 s before its end. The 4 s after
  // it go about 2.2 s past the end.
  Run(Altar::kCoolDownSeconds - 3);
  EXPECT_FALSE(PointShown());
  Run(4);
  EXPECT_EQ(altar->state(), Altar::State::Available);
  EXPECT_TRUE(PointShown());
  EXPECT_FALSE(ZoneShown());
}

// An animation that never reports its end must not leave the village without its interface.
TEST_F(AltarTest, ARitualWhoseAnimationNeverEndsIsEndedByItsTimeOut) {
  Demand("Meat", 100);
  StartVillage();
  // With the animator off, the fire cannot report its end, which leaves the altar's own time-out
  // as the one way out of the ritual. The checks stand half a second before and half a second
  // after it.
  altar->magicZone->GetComponent<fv::Animator>()->SetEnabled(false);
  Open();
  panel->Confirm();
  Run(Altar::kRitualTimeoutSeconds - 0.5);
  EXPECT_EQ(altar->state(), Altar::State::Ritual);
  Run(1.0);
  EXPECT_EQ(altar->state(), Altar::State::Cooling);
  EXPECT_TRUE(UIMrg::Instance()->MainPanel()->btnList->activeSelf());
}

TEST_F(AltarTest, TheResultViewShowsTheGrantedBlessingUntilItEndsThenANewDemand) {
  Demand("Meat", 100);
  StartVillage();
  Open();
  panel->Confirm();
  // Outlasts the 3 s ritual, so the panel is opened again during the rest, with the blessing still
  // running.
  Run(4);
  Open();
  ASSERT_TRUE(panel->ShowsResult());
  const BlessType granted = *bless->nowBlessType;
  // The text's translation key is the name of the kind with "Buff" added, so each kind needs an
  // entry under that key.
  EXPECT_EQ(panel->blessText->translationName(), std::string(ToString(granted)) + "Buff");
  EXPECT_EQ(panel->blessImg->sprite()->path(), bless->blessSprite[static_cast<size_t>(granted)]);
  EXPECT_EQ(panel->blessImg->sprite()->path(), bless->icon->sprite()->path());
  panel->Confirm();
  EXPECT_EQ(Count("Meat"), 900) << "nothing to pay while a blessing runs";

  // Left open, the panel turns to the next offering when the blessing ends.
  Run(Bless::kRitualSeconds - 4);
  EXPECT_FALSE(panel->ShowsResult());
  EXPECT_TRUE(fv::Store::HasKey(kDemandKey)) << "a new demand is drawn and stored";
  EXPECT_EQ(altar->state(), Altar::State::Available);
  EXPECT_TRUE(PointShown());
}

// The rest is stored before the village starts, as an earlier session would have left it. Of its
// 120 s, 118 leave the marker hidden and 121 bring it back.
TEST_F(AltarTest, ARestartDuringTheRestResumesItAtTheStoredTime) {
  Common::StoreEndIn("AltarTime", 120);
  StartVillage();
  EXPECT_EQ(altar->state(), Altar::State::Cooling);
  EXPECT_TRUE(ZoneShown());
  EXPECT_FALSE(PointShown());
  EXPECT_TRUE(altar->magicZone->GetComponent<fv::Animator>()->IsInState(Altar::kBurnState))
      << "a resumed rest does not replay the ritual";
  Run(118);
  EXPECT_FALSE(PointShown());
  Run(3);
  EXPECT_TRUE(PointShown());
  EXPECT_FALSE(ZoneShown());
}

// A rest further off than a whole one (a clock moved back) and one that reads in no culture's
// form both rest a whole one from now: never longer, and never an altar open early.
TEST_F(AltarTest, AStoredRestBeyondAWholeOneOrUnreadableRestsAWholeOne) {
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable ? "4000 s ahead" : "unreadable");
    fv::Log::StartCapture();
    if (readable)
      Common::StoreEndIn("AltarTime", 4000);
    else
      fv::Store::SetString("AltarTime", "31.13.2026 25:61");
    StartVillage();
    EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "AltarTime"));
    EXPECT_EQ(altar->state(), Altar::State::Cooling);
    // The corrected end is written back to the store, so a further restart resumes from a sound
    // value.
    EXPECT_NEAR(AltarSecondsLeft(), Altar::kCoolDownSeconds, 1);
    Run(Altar::kCoolDownSeconds + 1);
    EXPECT_EQ(altar->state(), Altar::State::Available);
  }
}

TEST_F(AltarTest, TheRestCatchesUpWithTheClockAfterAPause) {
  Common::StoreEndIn("AltarTime", 300);
  StartVillage();
  Run(10);
  fv::Application::SetPaused(true);
  fv::Clock::Advance(200);  // the device slept; no frames ran
  fv::Application::SetPaused(false);
  // 10 s run, 200 s asleep and 88 s run make 298 of the 300 s, so the altar still rests, and 4 s
  // more end it. A timer that added up frames would stand at about 100 s here.
  Run(88);
  EXPECT_EQ(altar->state(), Altar::State::Cooling);
  Run(4);
  EXPECT_EQ(altar->state(), Altar::State::Available) << "ends at the stored time, not 200 s late";

  Common::StoreEndIn("AltarTime", 60);
  StartVillage();
  fv::Application::SetPaused(true);
  fv::Clock::Advance(500);
  fv::Application::SetPaused(false);
  // No frame runs between the resume and this check, so the catching up has to happen in the
  // handling of the resume itself.
  EXPECT_EQ(altar->state(), Altar::State::Available) << "a pause past the end ends it at once";
  EXPECT_TRUE(PointShown());
}

// With no blessing shown the panel offers a demand even while the altar still rests (a restart
// after the blessing ran out, or its last second): a paid offering starts its ritual at once.
TEST_F(AltarTest, AnOfferingPaidDuringTheRestStartsItsRitualAtOnce) {
  Common::StoreEndIn("AltarTime", 200);
  Demand("Meat", 100);
  StartVillage();
  Open();
  ASSERT_FALSE(panel->ShowsResult());
  panel->Confirm();
  EXPECT_EQ(altar->state(), Altar::State::Ritual);
  Run(3.5);
  EXPECT_EQ(altar->state(), Altar::State::Cooling);
  EXPECT_NEAR(AltarSecondsLeft(), Altar::kCoolDownSeconds, 1.5) << "a full rest follows it";
  // About 204 s have passed since the start, so the stored end at 200 s is behind. The new rest,
  // begun when the ritual ended, has run for about 200.5 s and must still hold.
  Run(200);
  EXPECT_EQ(altar->state(), Altar::State::Cooling) << "the old rest's end does not cut it short";
}

}  // namespace
}  // namespace flint::testing
