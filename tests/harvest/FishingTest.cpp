/*
 * Plays the fishing game from end to end: entering it, spawning fish, striking with the spear,
 * paying vitality, crediting the catch and leaving again. The fixture builds the whole spot in one
 * scene, and the tests then act through the panel, the yard's sign or pointer input and let time
 * run. A catch passes through stages: the task counts it when speared, the stock takes it when it
 * leaves the spear, and an icon flies off when the strike ends. Most cases stop at a moment
 * between these stages. The running flag is static and survives a scene, so it is cleared after
 * each test.
 */
#include <gtest/gtest.h>

#include "altar/Bless.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "foundation/BackManager.h"
#include "foundation/PoolManager.h"
#include "harvest/FishingGame.h"
#include "harvest/Fork.h"
#include "harvest/GameFish.h"
#include "harvest/HarvestManager.h"
#include "harvest/UIFishPanel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/Task.h"
#include "rewards/TaskManager.h"
#include "support/GameFixture.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

using namespace flint;

namespace {

// Fish and pointer positions are given relative to this point, with the camera centred on it; a
// fish placed at y -35 lies 5 units below.
constexpr fv::Vector3 kSpot{24, -30, 0};

// The fishing spot as the camera sees it: the spear with its strike, a fish pool, the panel
// with its paying worker, the tips and the worker detail for the stamina case.
class FishingTest : public flint::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fv::Store::SetInt("Guide", 1);
  }
  void TearDown() override {
    // Static flags are not destroyed with the scene and would otherwise carry over into the next
    // test.
    FishingGame::isStart = false;
    GameManager::isCompletedGuide = false;
    GameFixture::TearDown();
  }

  // Objects are wired inside the Load callback, and one frame runs before the tests use them. It
  // can be called again within a test, which then stands for a scene restart.
  void Build() {
    Load([&](fv::Scene& s) {
      const EconomyCore core = BuildEconomyCore(s, 6);
      gm = core.gm;
      cam = fv::Camera::main();
      cam->transform()->SetLocalPosition({kSpot.x, kSpot.y, -10});
      cam->SetOrthographicSize(9.6f);
      bless = s.CreateObject("Bless")->AddComponent<Bless>();
      fv::GameObject* m = s.CreateObject("Registry");
      UIMrg* mrg = m->AddComponent<UIMrg>();
      mrg->tipsPanel = m->AddComponent<UITipsPanel>();
      // The list is indexed by TipType, so it needs enough entries for the tip being checked. They
      // start hidden so that a shown tip stands out.
      for (int i = 0; i < 8; ++i) {
        mrg->tipsPanel->tipsList.push_back(s.CreateObject("Tip" + std::to_string(i)));
        mrg->tipsPanel->tipsList.back()->SetActive(false);
      }
      mrg->npcDetail = s.CreateObject("Detail")->AddComponent<UINPCDetail>();
      mrg->npcDetail->win = s.CreateObject("Window", mrg->npcDetail->transform())->transform();
      worker = s.CreateObject("Woodcutter")->AddComponent<NPC>();
      panel = s.CreateObject("FishPanel")->AddComponent<UIFishPanel>();
      panel->npcInfo = worker;
      panel->needVitality = 5;
      panel->startBtn = s.CreateObject("Start", panel->transform())->AddComponent<fv::Button>();
      panel->nowVitalityText =
          s.CreateObject("Vitality", panel->transform())->AddComponent<fv::Text>();
      panel->gameObject()->SetActive(false);
      mrg->fishPanel = panel;

      fv::GameObject* spot = s.CreateObject("FishingArea");
      spot->transform()->SetLocalPosition(kSpot);
      game = spot->AddComponent<FishingGame>();
      game->fork = Spear(s, spot->transform());
      // The fixture owns the template, while the game and the pool refer to it by raw pointer; it
      // has to live as long as they use it.
      fishTemplate =
          std::make_unique<fv::Template>("Fish", [](fv::Scene& sc, fv::Transform* parent) {
            fv::GameObject* go = sc.CreateObject("Fish", parent);
            go->AddComponent<fv::SpriteRenderer>();
            auto* body = go->AddComponent<fv::BoxCollider2D>();
            body->size = {1.3f, 0.7f};
            go->AddComponent<fv::Animator>();
            go->AddComponent<GameFish>()->looks = {
                fv::AnimatorController::Load("anim/fish_perch.json")};
            return go;
          });
      game->fishTemplate = fishTemplate.get();
      auto* pools = PoolManager::Instance();
      // Ten premade fish cover the highest limit tested, nine, and four icons cover the largest
      // catch, three.
      pools->ItemPools.emplace_back(game->fishTemplate, 10);
      pools->UIItemPools.emplace_back(game->fork->fishUI, 4);
      // One bare row per task kind, so a report to the wrong kind shows.
      tasks = s.CreateObject("Tasks")->AddComponent<TaskManager>();
      // Rows are added in enum order because FishTask looks them up by the numeric value of
      // TaskType.
      for (int t = 0; t < kTaskTypeCount; ++t) {
        Task* row = s.CreateObject("Task" + std::to_string(t))->AddComponent<Task>();
        row->taskData.MaxProgress = 10;
        tasks->taskList.push_back(row);
      }
      fv::GameObject* yard = s.CreateObject("Yard");
      harvest = yard->AddComponent<HarvestManager>();
    });
    Frame();
    gm->creel = gm->bag;
  }
  // The grip takes the pointer and the trigger on the head takes the fish. The grip's box is 8
  // high with its centre 2 above the fork, so it spans -2 to 6. The head is 0.9 wide and reaches
  // 0.45 to each side. Head and fork both start inactive, the fork only after all its parts are
  // attached.
  Fork* Spear(fv::Scene& s, fv::Transform* parent) {
    fv::GameObject* go = s.CreateObject("Fork", parent);
    auto* grip = go->AddComponent<fv::BoxCollider2D>();
    grip->offset = {0, 2};
    grip->size = {3, 8};
    fv::GameObject* spear = s.CreateObject("Spear", go->transform());
    spear->AddComponent<fv::SpriteRenderer>();
    fv::GameObject* head = s.CreateObject("Head", spear->transform());
    head->transform()->SetLocalPosition({0, -1.5f, 0});
    head->SetTag("Fork");
    auto* point = head->AddComponent<fv::BoxCollider2D>();
    point->size = {0.9f, 1.4f};
    point->isTrigger = true;
    head->SetActive(false);
    s.CreateObject("Splash", go->transform())->AddComponent<fv::SpriteRenderer>();
    auto* ani = go->AddComponent<fv::Animator>();
    ani->LoadController("anim/fork.json");
    auto* fork = go->AddComponent<Fork>();
    fork->model = head->transform();
    fork->fishUI = FlyingIcon("icons/fish.svg");
    go->SetActive(false);
    return fork;
  }

  // A running game whose spawns are stopped, so each test places its own fish.
  void StartQuietGame() {
    panel->SetReady();
    panel->Play();
    ASSERT_TRUE(FishingGame::isStart);
    // Spawning is scheduled by method name, so the string has to match the one the game uses. The
    // ASSERT above leaves only this helper on failure, not the calling test.
    game->CancelInvoke("Spawn");
  }
  GameFish* PlaceFish(float dx, float y) {
    fv::GameObject* go = PoolManager::GetPreparedObject(game->fishTemplate, {kSpot.x + dx, y, 0});
    auto* fish = go->GetComponent<GameFish>();
    fish->speed = 0;
    // Spawning is bypassed here, so the count is raised by hand; leaving fish lower it again. Zero
    // speed keeps the fish where it was put.
    ++game->fishCount;
    return fish;
  }
  // Input is queued in screen coordinates and taken up by the following frame, so a press and a
  // release land in separate frames.
  void Pointer(bool press, fv::Vector3 world) {
    const fv::Vector3 p = cam->WorldToScreenPoint(world);
    if (press)
      fv::Input::QueuePress({p.x, p.y});
    else
      fv::Input::QueueRelease({p.x, p.y});
    Frame();
  }
  // A press on the spear's shaft and a release where it is.
  void Strike() {
    // Two units above the fork is the centre of its grip box.
    const fv::Vector3 at = game->fork->transform()->position() + fv::Vector3{0, 2, 0};
    Pointer(true, at);
    Pointer(false, at);
  }
  int Swimming() const {
    int n = 0;
    // Pool entries can be empty, hence the null check. An active object counts as in use, and its
    // bool adds 0 or 1.
    for (const auto& f : PoolManager::Find(game->fishTemplate)->queue) n += f && f->activeSelf();
    return n;
  }
  int IconsFlying() const {
    int n = 0;
    for (const auto& f : PoolManager::Find(game->fork->fishUI)->queue) n += f && f->activeSelf();
    return n;
  }
  int FishTask() const {
    int others = 0;
    for (int t = 0; t < kTaskTypeCount; ++t)
      if (t != static_cast<int>(TaskType::FishTask))
        others += tasks->taskList[static_cast<size_t>(t)]->taskData.Progress;
    // Asking for the fish count also checks that no other kind of task moved.
    EXPECT_EQ(others, 0) << "only the fish task counts a catch";
    return tasks->taskList[static_cast<size_t>(TaskType::FishTask)]->taskData.Progress;
  }
  int FishItems() const { return ItemManager::Instance()->Find("Fish")->count; }
  bool StaminaTipShown() const {
    return UIMrg::Instance()
        ->TipsPanel()
        ->tipsList[static_cast<size_t>(TipType::StaminaTip)]
        ->activeSelf();
  }

  GameManager* gm = nullptr;
  fv::Camera* cam = nullptr;
  Bless* bless = nullptr;
  NPC* worker = nullptr;
  UIFishPanel* panel = nullptr;
  FishingGame* game = nullptr;
  HarvestManager* harvest = nullptr;
  TaskManager* tasks = nullptr;
  std::unique_ptr<fv::Template> fishTemplate;
};

TEST_F(FishingTest, FishSwimInUpToTheLimitAndTheEagleRaisesIt) {
  struct Case {
    std::optional<BlessType> blessing;
    int most;
  };
  // Both limits are tested with a fresh scene: six fish without a blessing and nine with the
  // Eagle. Fifteen seconds is long enough to fill up and would also reveal spawning beyond the
  // limit.
  for (const Case& c : {Case{std::nullopt, 6}, Case{BlessType::Eagle, 9}}) {
    SCOPED_TRACE(c.most);
    Build();
    bless->nowBlessType = c.blessing;
    panel->SetReady();
    panel->Play();
    Run(15);
    EXPECT_EQ(Swimming(), c.most);
    EXPECT_EQ(game->fishCount, c.most);
    // A caught fish leaving the spear makes room for exactly one more.
    for (const auto& f : PoolManager::Find(game->fishTemplate)->queue)
      if (f && f->activeSelf()) {
        // Exactly one fish is removed, so the refill after 3 s must bring the number back to the
        // limit and no further.
        f->GetComponent<GameFish>()->Remove();
        break;
      }
    Run(3);
    EXPECT_EQ(Swimming(), c.most);
    game->GameEnd();
    Frame();
    EXPECT_EQ(Swimming(), 0) << "swimming fish go back to the pool once the game ends";
  }
}

TEST_F(FishingTest, AStrikeCountsEachFishAtOnceStocksItOnLeavingTheSpearAndFliesItToTheCreel) {
  Build();
  StartQuietGame();
  // A fish is 1.3 wide, so one at offset 0.2 covers -0.45 to 0.85 and overlaps the head. The one
  // at 4 begins at 3.35, well beyond the head's edge at 0.45.
  for (float dx : {-0.2f, 0.0f, 0.2f}) PlaceFish(dx, -35);
  PlaceFish(4, -35);  // out of the spear's reach
  const int vitality = worker->nowVitality;
  Strike();
  EXPECT_EQ(worker->nowVitality, vitality - 5);
  EXPECT_EQ(panel->nowVitalityText->text(), std::to_string(vitality - 5));
  // The waits add up to three moments: at 0.3 s the fish are speared but not stocked, at 0.65 s
  // the strike is over and the icons fly, and by 0.95 s the stock has all three. Of four fish
  // placed, 4 - 3 = 1 is left.
  Run(0.3);
  EXPECT_EQ(FishTask(), 3) << "the task counts each fish the moment it is speared";
  EXPECT_EQ(game->fishCaughtCount, 3);
  EXPECT_EQ(FishItems(), 0) << "the stock takes a fish only once it leaves the spear";
  Run(0.35);
  EXPECT_EQ(IconsFlying(), 3) << "the strike's end sends one icon per fish";
  EXPECT_EQ(game->fishCaughtCount, 0);
  EXPECT_FALSE(game->fork->isThrow);
  Run(0.3);
  EXPECT_EQ(FishItems(), 3);
  EXPECT_EQ(game->fishCount, 1);
  EXPECT_EQ(Swimming(), 1);
}

TEST_F(FishingTest, AMissStillCostsAndAReleaseDuringAStrikeNeither) {
  Build();
  StartQuietGame();
  const int vitality = worker->nowVitality;
  Strike();
  Run(0.1);
  Strike();  // mid-strike
  EXPECT_EQ(worker->nowVitality, vitality - 5) << "one strike, one price";
  EXPECT_FALSE(game->fork->isMouseDown) << "the release ends the drag all the same";
  EXPECT_FALSE(StaminaTipShown());
  Run(0.8);
  EXPECT_EQ(IconsFlying(), 0) << "a miss flies nothing";

  // VitalityCount takes a change, not a new value; this one leaves exactly 4, one below the
  // strike's price of 5.
  worker->VitalityCount(-(worker->nowVitality - 4));
  Strike();
  EXPECT_TRUE(StaminaTipShown()) << "below a strike's price the release shows the tip";
  EXPECT_FALSE(game->fork->isThrow);
  EXPECT_EQ(worker->nowVitality, 4);
}

TEST_F(FishingTest, TheStartButtonWantsTenVitalityWhateverAStrikeCosts) {
  Build();
  // Nine vitality would pay for a strike at 5 but is refused at the start. One more point makes
  // ten, and the same button then works without another SetReady.
  worker->VitalityCount(-(worker->nowVitality - 9));
  panel->SetReady();
  panel->Play();
  EXPECT_FALSE(FishingGame::isStart);
  EXPECT_TRUE(StaminaTipShown());
  EXPECT_EQ(UIMrg::Instance()->NPCDetail()->selectedNPC, worker);
  EXPECT_TRUE(panel->startBtn->gameObject()->activeSelf());
  EXPECT_EQ(worker->nowVitality, 9);
  worker->VitalityCount(1);
  panel->Play();
  EXPECT_TRUE(FishingGame::isStart);
  EXPECT_FALSE(panel->startBtn->gameObject()->activeSelf());
}

TEST_F(FishingTest, ACatchInTheLastHalfSecondIsCreditedOnceWhenTheGameEnds) {
  Build();
  StartQuietGame();
  PlaceFish(0, -35);
  Strike();
  Run(0.3);
  ASSERT_EQ(FishTask(), 1);
  // The fish is speared but not yet stocked, so ending the game has to credit it at once. The
  // following second passes the time at which the strike would have done so, showing that it is
  // not added again.
  game->GameEnd();
  EXPECT_EQ(FishItems(), 1);
  Run(1);
  EXPECT_EQ(FishItems(), 1) << "never twice";
}

TEST_F(FishingTest, LeavingMidStrikeLeavesNothingStuckForTheNextGame) {
  Build();
  StartQuietGame();
  // At offset 3 the fish starts at 2.35, outside the head's reach, so the strike catches nothing.
  PlaceFish(3, -35);
  const fv::Vector3 at = game->fork->transform()->position() + fv::Vector3{0, 2, 0};
  Strike();
  // The press has no matching release yet, so the game ends with both a strike and a drag in
  // progress. The release arrives only when the fork is already inactive, and so cannot be relied
  // on to clear the drag.
  Pointer(true, at);  // a new drag begins during the strike
  Run(0.1);
  ASSERT_TRUE(game->fork->isThrow);
  ASSERT_TRUE(game->fork->isMouseDown);
  game->GameEnd();
  Frame();
  EXPECT_FALSE(game->fork->gameObject()->activeSelf());
  EXPECT_FALSE(game->fork->isThrow);
  EXPECT_FALSE(game->fork->isMouseDown);
  EXPECT_EQ(Swimming(), 0);
  Pointer(false, at);  // the finger lifts while the curtains are closed

  panel->Play();
  EXPECT_TRUE(game->fork->gameObject()->activeSelf());
  EXPECT_FALSE(game->fork->isThrow);
  EXPECT_FALSE(game->fork->isMouseDown);
  EXPECT_EQ(game->fishCount, 0);
  const int vitality = worker->nowVitality;
  Strike();
  EXPECT_EQ(worker->nowVitality, vitality - 5) << "the first release of the new game strikes";
}

TEST_F(FishingTest, AGameRunningWhenTheSceneWentDoesNotBlockTheNextOne) {
  Build();
  panel->SetReady();
  panel->Play();
  ASSERT_TRUE(FishingGame::isStart);
  // GameEnd is not called first, so the static running flag must be cleared by the scene change
  // itself. If it stayed set, the new game could not be told from the old one; a fish after 1.1 s
  // shows that spawning began again.
  Build();  // a restart in the middle of a game
  EXPECT_FALSE(FishingGame::isStart);
  panel->SetReady();
  panel->Play();
  Run(1.1);
  EXPECT_EQ(Swimming(), 1);
}

TEST_F(FishingTest, TheSignStartsOneEntryWhateverTheTaps) {
  Build();
  harvest->StartFishingGame();
  Run(0.5);
  // The second tap comes 0.5 s into the entry and the third once the game is open. The click sound
  // stands for an accepted tap, so its count must stay at one.
  harvest->StartFishingGame();
  Run(1.2);
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 1);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(game->fork->gameObject()->activeSelf());
  harvest->StartFishingGame();
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 1) << "nor while the game is on screen";
}

// The back button leaves the way the game was entered: the yard's music returns and the sign
// opens the spot again.
TEST_F(FishingTest, TheBackButtonHandsTheMusicBackAndFreesTheSign) {
  Build();
  harvest->StartFishingGame();
  Run(1.6);
  BackManager* audio = BackManager::Instance();
  ASSERT_TRUE(audio->inGame);
  panel->Back();
  // A second press during the exit must change nothing. The later entry then brings the click
  // count to two, which shows that the sign accepts taps again.
  panel->Back();
  Run(1.6);
  EXPECT_FALSE(audio->inGame) << "the areas would stay quiet for the rest of the run";
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  harvest->StartFishingGame();
  Run(1.6);
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 2);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

}  // namespace
