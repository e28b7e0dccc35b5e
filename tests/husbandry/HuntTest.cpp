/*
 * Plays the hunting game from start to capture or escape, calling the panel and the rope directly
 * in place of a player. A throw that meets a runner opens the tug, where the animal's height
 * decides the outcome: it starts at 7, can be secured at 5 and escapes at 9. Hauls lower it and
 * its struggle raises it. Build must run first in a test, since it creates the scene and fills the
 * pointers the helpers use.
 */
#include <gtest/gtest.h>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "foundation/PoolManager.h"
#include "husbandry/Caught.h"
#include "husbandry/GameAnimal.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/Rope.h"
#include "husbandry/UICaughtPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Store.h"
#include "support/GameFixture.h"
#include "ui/UIMrg.h"

using namespace flint;

namespace {

// A field with one kind of runner, a rope at the view's foot, a boar's tug scene, the puff, and
// the controls paid by the seed seeker.
class HuntTest : public flint::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fv::Physics2D::Reset();
    fv::Store::SetInt("Guide", 1);
    // The guide flag is static and outlives the scene, so TearDown clears it for the tests that
    // follow.
    GameManager::isCompletedGuide = true;
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    GameFixture::TearDown();
  }

  void Build(int vitality) {
    // Stored before the scene loads, because the seeker takes its vitality from the store.
    fv::Store::SetInt("SeekerVitality", vitality);
    Load([&](fv::Scene& s) {
      BuildEconomyCore(s, 6);
      fv::GameObject* field = s.CreateObject("Field");
      game = field->AddComponent<HuntingGame>();
      runnerTemplate = std::make_unique<fv::Template>("Boar", [](fv::Scene& sc, fv::Transform* p) {
        fv::GameObject* go = sc.CreateObject("Boar", p);
        go->SetTag("Enemy");
        auto* hit = go->AddComponent<fv::BoxCollider2D>();
        hit->isTrigger = true;
        auto* runner = go->AddComponent<GameAnimal>();
        // Equal limits leave no room for chance in the speed.
        runner->minSpeed = runner->maxSpeed = 4;
        return go;
      });
      // The list holds a single kind, so whichever entry is picked gives a Boar.
      for (int i = 0; i < 4; ++i) game->animalList.push_back(runnerTemplate.get());
      PoolManager::Instance()->AnimalGamePools.emplace_back(runnerTemplate.get(), 2);
      fv::GameObject* obstacle = s.CreateObject("Obstacle", field->transform());
      obstacle->SetTag("Obstacle");
      obstacle->AddComponent<fv::BoxCollider2D>()->size = {1, 6};
      game->obstacle = obstacle->transform();
      game->control = s.CreateObject("Control", field->transform())->transform();
      fv::GameObject* ropeObject = s.CreateObject("Rope", game->control);
      game->rope = rope = ropeObject->AddComponent<Rope>();
      fv::GameObject* tugScene = s.CreateObject("Boar", game->control);
      caught = tugScene->AddComponent<Caught>();
      caught->bone = s.CreateObject("Bone", tugScene->transform())->transform();
      // The bone's local height is the measure of the tug; 7 is where an animal starts.
      caught->bone->SetLocalPosition({0, 7, 0});
      figure = s.CreateObject("Figure", caught->bone)->transform();
      // The authored tug: the figure struggles, and the capture shrinks it away.
      ASSERT_TRUE(tugScene->AddComponent<fv::Animator>()->LoadController("anim/tug.json"));
      // Hidden until a catch shows it, and switched off only after its parts have been added.
      tugScene->SetActive(false);
      fv::GameObject* smoke = s.CreateObject("Smoke", game->control);
      game->smokeAni = smoke->AddComponent<fv::Animator>();

      seeker = s.CreateObject("SeekerVitality")->AddComponent<NPC>();
      fv::GameObject* panelObject = s.CreateObject("CaughtPanel");
      panel = panelObject->AddComponent<UICaughtPanel>();
      panel->npcInfo = seeker;
      panel->rope = rope;
      panel->startBtn = s.CreateObject("Start", panelObject->transform());
      panel->throwBtn = s.CreateObject("Throw", panelObject->transform());
      panel->tug = s.CreateObject("Tug", panelObject->transform());
      field->AddComponent<UIMrg>()->caughtPanel = panel;
    });
    // One frame lets the new components start before the panel is made ready.
    Frame();
    panel->SetReady();
  }

  // A throw that meets the runner `runner` on its way.
  void CatchWith(fv::GameObject* runner) {
    // The throw comes first because it sends the rope out and takes ten vitality. The hit is then
    // reported by hand, so no test depends on the rope's flight or on physics timing.
    panel->Throwing();
    rope->OnTriggerEnter2D(runner->GetComponent<fv::Collider2D>());
  }
  fv::GameObject* Runner() {
    return PoolManager::GetPreparedObject(runnerTemplate.get(), {3, 0, 0});
  }
  int ActiveRunners() const {
    int n = 0;
    // A queue entry can be empty, so it is tested before its active state is read.
    for (const auto& o : PoolManager::Find(runnerTemplate.get())->queue) n += o && o->activeSelf();
    return n;
  }
  static bool Shown(const fv::GameObject* g) { return g->activeSelf(); }
  static int Boars() { return ItemManager::Instance()->Find("Boar")->count; }
  void SetHeight(float y) { caught->bone->SetLocalPosition({0, y, 0}); }

  std::unique_ptr<fv::Template> runnerTemplate;
  HuntingGame* game = nullptr;
  Rope* rope = nullptr;
  Caught* caught = nullptr;
  fv::Transform* figure = nullptr;
  NPC* seeker = nullptr;
  UICaughtPanel* panel = nullptr;
};

TEST_F(HuntTest, StartingNeedsTenVitalityAndEachThrowCostsTenFlooringAtZero) {
  struct Case {
    int vitality;
    bool starts;
    int afterThrow;
  };
  // Starting only checks the vitality and the throw takes it: 25 is enough to start and is 15
  // after one throw. With 9 the game does not start, and the loop moves on without throwing.
  for (const Case& c : {Case{9, false, 9}, Case{10, true, 0}, Case{25, true, 15}}) {
    SCOPED_TRACE(c.vitality);
    Build(c.vitality);
    panel->Play();
    EXPECT_EQ(game->IsInvoking("Spawn"), c.starts);
    EXPECT_EQ(Shown(panel->startBtn), !c.starts);
    EXPECT_EQ(Shown(panel->throwBtn), c.starts);
    if (!c.starts) continue;
    panel->Throwing();
    EXPECT_EQ(seeker->nowVitality, c.afterThrow);
    EXPECT_EQ(fv::Store::GetInt("SeekerVitality"), c.afterThrow);
  }
}

TEST_F(HuntTest, AThrowIsAllowedBelowTenOnceStartedAndRefusedAtZeroOrWhileTheRopeIsAway) {
  Build(10);
  panel->Play();
  // Ten is needed to start but not to go on: 10 - 5 leaves 5, the throw takes it to 0, and the
  // next one is refused.
  seeker->VitalityCount(-5);
  panel->Throwing();
  EXPECT_EQ(seeker->nowVitality, 0) << "5 left still throws, and floors at 0";
  panel->Throwing();
  EXPECT_EQ(seeker->nowVitality, 0);
  rope->Hide();  // the throw missed
  EXPECT_FALSE(Shown(rope->gameObject()));
  Run(1.1);
  EXPECT_TRUE(Shown(rope->gameObject())) << "ready again a second after a miss";
  // Gives enough for two throws, so only the rope being away can stop the second tap: 30 becomes
  // 20, not 10.
  seeker->VitalityCount(30);
  panel->Throwing();
  panel->Throwing();
  EXPECT_EQ(seeker->nowVitality, 20) << "a second tap while the rope flies costs nothing";
}

TEST_F(HuntTest, RunnersComeOnlyWhileTheRopeWaitsAndGoBackAtTheObstacle) {
  Build(100);
  panel->Play();
  Run(3.05);
  EXPECT_GE(ActiveRunners(), 2);
  rope->Hide();  // a miss: a second without runners
  // Runners may still leave during the wait, so the count is only required not to rise.
  const int before = ActiveRunners();
  Run(0.9);
  EXPECT_LE(ActiveRunners(), before);
  // 0.9 + 0.3 s passes the one-second wait, so the rope is back before the next throw.
  Run(0.3);
  fv::GameObject* runner = Runner();
  CatchWith(runner);
  EXPECT_FALSE(Shown(runner));
  EXPECT_TRUE(Shown(caught->gameObject()));
  EXPECT_TRUE(Shown(panel->tug));
  EXPECT_FALSE(Shown(panel->throwBtn));
  // Without a struggle the animal cannot climb away, which keeps the tug open for the three
  // seconds checked.
  caught->struggleSpeed = 0;
  const int during = ActiveRunners();
  Run(3);
  EXPECT_LE(ActiveRunners(), during) << "nothing spawns during a tug";

  // Every runner reaches the obstacle past the left edge and returns, so the pool stays small.
  panel->ClearCaught();
  rope->SetReady();
  Run(20);
  EXPECT_LE(PoolManager::Find(runnerTemplate.get())->RunTimeSize(), 8);
}

TEST_F(HuntTest, HaulsBringTheAnimalDownAndSecureItAtFive) {
  Build(100);
  panel->Play();
  CatchWith(Runner());
  caught->struggleSpeed = 0;
  SetHeight(5.2f);
  panel->TouchToCaught();
  Run(0.6);
  // One haul takes off 0.5: 5.2 becomes 4.7. Dropping below 5 during the haul does not secure the
  // animal; the height is judged when the control is tapped.
  EXPECT_NEAR(caught->bone->localPosition().y, 4.7f, 0.01f);
  EXPECT_FALSE(caught->isCaught);
  // A new haul replaces the running one instead of adding to it.
  SetHeight(7);
  panel->TouchToCaught();
  Run(0.1);
  panel->TouchToCaught();
  Run(0.6);
  // Two full hauls would end at 7 - 2 * 0.5 = 6.0. The second starts from where the first had got
  // to after 0.1 s, so the animal ends higher than that.
  EXPECT_GT(caught->bone->localPosition().y, 6.0f);

  SetHeight(5.0f);
  const int before = Boars();
  panel->TouchToCaught();
  EXPECT_TRUE(caught->isCaught);
  // The item is added by the tap that secures the animal, before CaughtResult closes the tug.
  EXPECT_EQ(Boars(), before + 1);
  panel->TouchToCaught();
  EXPECT_EQ(Boars(), before + 1) << "a secured animal takes no more hauls";
  // Called directly here to close the tug without waiting for the capture animation.
  caught->CaughtResult();
  EXPECT_FALSE(Shown(caught->gameObject()));
  EXPECT_TRUE(Shown(rope->gameObject()));
  EXPECT_TRUE(Shown(panel->throwBtn));
}

// What a player meets who taps the tug control steadily, against each animal at the strongest
// struggle its content allows: two taps a second or more bring every animal down, and one that is
// not hauled gets away.
TEST_F(HuntTest, SteadyHaulingBeatsEveryStruggleAndNoHaulingLosesEachAnimal) {
  std::vector<std::string> errors;
  ASSERT_TRUE(HusbandryContent::Load(errors)) << (errors.empty() ? "" : errors.front());
  enum Outcome { Secured, Escaped, Held };
  struct Case {
    const char* animal;
    double pullsPerSecond;
    Outcome outcome;
    double seconds;  // until secured or escaped
  };
  // Without hauls an animal has 2 units to climb from 7 to 9, so 2.00 s means a speed of 1 and
  // 1.43 s about 1.4. At two pulls a second the pulls fall at 0, 0.5, 1, 1.5 and 2 s: four hauls
  // of 0.5 bring it to 5 and the fifth pull secures it at 2.00 s. At four a second the seventh
  // pull does so, at 1.50 s.
  const Case cases[] = {
      {"Rabbit", 0, Escaped, 2.00}, {"Boar", 0, Escaped, 1.43},   {"Goat", 0, Escaped, 1.54},
      {"Deer", 0, Escaped, 1.12},   {"Rabbit", 1, Held, 0},       {"Boar", 1, Escaped, 10.00},
      {"Goat", 1, Escaped, 13.93},  {"Deer", 1, Escaped, 5.00},   {"Rabbit", 2, Secured, 2.00},
      {"Boar", 2, Secured, 2.00},   {"Goat", 2, Secured, 2.00},   {"Deer", 2, Secured, 2.00},
      {"Rabbit", 3, Secured, 1.67}, {"Boar", 3, Secured, 1.67},   {"Goat", 3, Secured, 1.67},
      {"Deer", 3, Secured, 1.67},   {"Rabbit", 4, Secured, 1.50}, {"Deer", 4, Secured, 1.50},
      {"Rabbit", 5, Secured, 1.40}, {"Deer", 5, Secured, 1.40},   {"Deer", 10, Secured, 1.20},
  };
  constexpr double kGiveUpSeconds = 20;
  // The 21 throws below cost 210 at ten each, so the seeker has plenty to spare.
  Build(1000);
  panel->Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.animal << " at " << c.pullsPerSecond << " a second");
    const AnimalData* kind = HusbandryContent::Get().Find(c.animal);
    ASSERT_NE(kind, nullptr);
    // Ends a tug the previous case may have left open and brings the rope back, since a throw is
    // refused while the rope is away.
    panel->ClearCaught();
    rope->SetReady();
    CatchWith(Runner());
    // Set after the catch, so that this tug runs at the strongest struggle of the kind being
    // tested.
    caught->struggleSpeed = kind->maxStruggleSpeed;
    double t = 0, nextPull = 0;
    Outcome outcome = Held;
    while (t < kGiveUpSeconds) {
      // The small allowance absorbs rounding in the summed frame times, which could otherwise push
      // a pull one frame late.
      if (c.pullsPerSecond > 0 && t >= nextPull - 1e-6) {
        panel->TouchToCaught();
        // Advances from the planned time, not from `t`, so frame rounding does not slow the rate
        // over a long tug.
        nextPull += 1 / c.pullsPerSecond;
      }
      // Checked before the next frame because a tap secures at once, which makes `t` the moment of
      // that tap.
      if (caught->isCaught) {
        outcome = Secured;
        break;
      }
      Frame();
      t += fv::Engine::kHeadlessFrameSeconds;
      // The tug closing without a capture means that the animal got away.
      if (!Shown(caught->gameObject())) {
        outcome = Escaped;
        break;
      }
    }
    EXPECT_EQ(outcome, c.outcome) << "after " << t << " s at height "
                                  << caught->bone->localPosition().y;
    if (c.outcome != Held) {
      EXPECT_NEAR(t, c.seconds, 0.04);
    }
  }
}

TEST_F(HuntTest, ASecondCatchOfTheSameKindShowsTheAnimalAtItsFullSize) {
  Build(100);
  panel->Play();
  for (int catchNumber = 1; catchNumber <= 2; ++catchNumber) {
    SCOPED_TRACE(catchNumber);
    CatchWith(Runner());
    ASSERT_TRUE(Shown(caught->gameObject()));
    // The previous capture leaves the figure below 0.3 of its size, so the second pass fails
    // unless a new catch restores the scale.
    EXPECT_FLOAT_EQ(figure->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(figure->localScale().y, 1.0f);
    SetHeight(5);
    panel->TouchToCaught();
    ASSERT_TRUE(caught->isCaught);
    // The capture shrinks the animal away and its end hands the rope back.
    Run(1);
    EXPECT_FALSE(Shown(caught->gameObject()));
    EXPECT_LT(figure->localScale().x, 0.3f);
    EXPECT_TRUE(Shown(rope->gameObject()));
  }
}

TEST_F(HuntTest, AnAnimalThatClimbsToNineEscapesInSmoke) {
  Build(100);
  panel->Play();
  CatchWith(Runner());
  caught->struggleSpeed = 2;
  const int before = Boars();
  // At a speed of 2 the animal reaches 7 + 2 * 1.1 = 9.2, just past the escape height.
  Run(1.1);
  EXPECT_FALSE(Shown(caught->gameObject()));
  EXPECT_EQ(Boars(), before);
  EXPECT_TRUE(Shown(game->smokeAni->gameObject()));
  EXPECT_TRUE(Shown(rope->gameObject()));
  EXPECT_FALSE(rope->isCaught);
}

TEST_F(HuntTest, LeavingTheFieldClearsATugAndAPendingReturn) {
  Build(100);
  panel->Play();
  CatchWith(Runner());
  game->GameEnd();
  EXPECT_FALSE(Shown(caught->gameObject()));
  EXPECT_EQ(panel->selectedCaught, nullptr);
  EXPECT_FALSE(game->IsInvoking("Spawn"));

  // Returning to the field takes both calls again: the panel is made ready, then play starts.
  panel->SetReady();
  panel->Play();
  panel->Throwing();
  rope->Hide();  // a miss, and the player leaves before the rope comes back
  game->GameEnd();
  // Longer than the one-second wait after a miss, so a return still pending would have shown the
  // rope by now.
  Run(1.5);
  EXPECT_FALSE(Shown(rope->gameObject()));
}

}  // namespace
