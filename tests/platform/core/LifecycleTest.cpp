/*
 * Checks when a component's callbacks run, in what order, and what a scene load does to them.
 * Probes append their callbacks to the shared list g_calls, and the tests compare that list with
 * the sequence they expect. A test registers a builder under a scene name, loads the scene, which
 * runs the builder and then wakes what it made, and moves time on with Engine::Step. Clearing
 * g_calls between phases limits a comparison to what ran since the last clear. The last test also
 * reads the captured log to see how a faulty build is reported.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace fv;

namespace {

std::vector<std::string> g_calls;

// Gives its callbacks an id prefix, so one list shows the order across several objects as well as
// within one.
class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the clear, so anything a probe records while the engine resets cannot
    // show up in the test's list.
    Engine::Reset();
    g_calls.clear();
  }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(LifecycleTest, SceneBuildWakesInCreationOrderThenStartsAndUpdates) {
  SceneManager::Register("T", [](Scene& s) {
    GameObject* a = s.CreateObject("A");
    a->AddComponent<Probe>("a");
    GameObject* b = s.CreateObject("B", a->transform());
    b->AddComponent<Probe>("b");
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the builder runs";
  });
  SceneManager::LoadScene("T");
  // Awake and OnEnable run as a pair for one object before the next object wakes, rather than all
  // Awakes first.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_calls.clear();
  Engine::Step(1.0 / 60);
  // The frame runs in whole passes: both Starts, then both Updates, then both LateUpdates, so no
  // Update sees a sibling that has not started.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
}

// Frame calls skip what has nothing to do, yet keep creation order whenever a component starts,
// and follow a component that outlives its scene.
TEST_F(LifecycleTest, FrameCallsKeepCreationOrderWhateverStartsLate) {
  // Overrides Start alone, so it sits between a and b in creation order as a component with no
  // frame work.
  class Quiet : public Component {
   public:
    void Start() override { g_calls.push_back("quiet.Start"); }
  };
  SceneManager::Register("One", [](Scene& s) {
    s.CreateObject("A")->AddComponent<Probe>("a");
    s.CreateObject("Q")->AddComponent<Quiet>();
    GameObject* b = s.CreateObject("B");
    b->AddComponent<Probe>("b");
    // Switched off while the builder still runs, so b has neither woken nor started when the
    // scene's first frames pass.
    b->SetActive(false);
    s.CreateObject("C")->AddComponent<Probe>("c");
  });
  SceneManager::Register("Two", [](Scene& s) { s.CreateObject("D")->AddComponent<Probe>("d"); });
  SceneManager::LoadScene("One");
  Engine::Step(1.0 / 60);
  Engine::Step(1.0 / 60);
  g_calls.clear();
  // Passing true lets Find return an inactive object. Activation records b.Awake and b.OnEnable at
  // once, and the clear below drops them so the list starts with the frame itself.
  SceneManager::Find("B", true)->SetActive(true);
  g_calls.clear();
  Engine::Step(1.0 / 60);
  // b starts two frames after a and c, yet its Update falls between theirs: the place comes from
  // creation, not from the time of the start.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update",
                                               "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  // C is taken out of the fate of scene One, so after the load c must still get its Update beside
  // the new d, while a and b must be gone.
  SceneManager::DontDestroyOnLoad(SceneManager::Find("C"));
  SceneManager::LoadScene("Two");
  Engine::Step(1.0 / 60);
  g_calls.clear();
  Engine::Step(1.0 / 60);
  std::vector<std::string> updates;
  for (const std::string& call : g_calls)
    if (call.ends_with(".Update")) updates.push_back(call);
  // Sorted because the test only asks which components update, not how a kept object and a new
  // scene's object are ordered.
  std::sort(updates.begin(), updates.end());
  EXPECT_EQ(updates, (std::vector<std::string>{"c.Update", "d.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
  SceneManager::Register("T", [](Scene& s) {
    GameObject* a = s.CreateObject("A");
    a->AddComponent<Probe>("a");
    a->SetActive(false);
  });
  SceneManager::LoadScene("T");
  Engine::Step(1.0 / 60);
  // A whole frame passes and still nothing is recorded: an object that is inactive from the build
  // gets no Awake and no Start.
  EXPECT_TRUE(g_calls.empty());
  GameObject* a = SceneManager::Find("A", true);
  a->SetActive(true);
  a->SetActive(false);
  a->SetActive(true);
  // Awake appears once although the object is activated twice. Start is absent because no frame
  // runs after the activation.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

// Switches another object on or off from its Update.
class Switcher : public Component {
 public:
  void Update() override {
    // Recorded before the switch, so the target's OnEnable or OnDisable follows this entry in the
    // list.
    g_calls.push_back("switch.Update");
    if (target) target->SetActive(on);
  }
  GameObject* target = nullptr;
  bool on = true;
};

TEST_F(LifecycleTest, ObjectsSwitchedDuringUpdateRunLaterInTheSameFrameByCreationOrder) {
  GameObject *early = nullptr, *late = nullptr;
  Switcher *wake = nullptr, *sleep = nullptr;
  // Captures locals by reference, which works because LoadScene runs the builder while they are
  // still in scope.
  SceneManager::Register("T", [&](Scene& s) {
    early = s.CreateObject("Early");
    early->AddComponent<Probe>("early");
    wake = s.CreateObject("Wake")->AddComponent<Switcher>();
    sleep = s.CreateObject("Sleep")->AddComponent<Switcher>();
    late = s.CreateObject("Late");
    late->AddComponent<Probe>("late");
  });
  SceneManager::LoadScene("T");
  Engine::Step(1.0 / 60);  // every one has started
  early->SetActive(false);
  late->SetActive(false);
  wake->target = late;
  sleep->target = early;
  sleep->on = false;
  g_calls.clear();
  // Wake turns Late on, then Sleep asks for Early to be off, which it already is, so no OnDisable
  // is recorded. Late started in the first frame and so gets no second Start.
  Engine::Step(1.0 / 60);
  // Late comes after its switcher in creation order, so it runs in the same frame; Early,
  // before it, waits for the next.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"switch.Update", "late.OnEnable", "switch.Update",
                                               "late.Update", "late.LateUpdate"}));
  wake->target = early;
  sleep->target = late;
  g_calls.clear();
  Engine::Step(1.0 / 60);
  // Early's turn in the Update pass is over when Wake enables it, but the LateUpdate pass has not
  // begun, so it gets that one. Late is disabled before its turn and gets neither call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"switch.Update", "early.OnEnable", "switch.Update",
                                               "late.OnDisable", "early.LateUpdate"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsSwitchesAndNewParents) {
  SceneManager::Register("T", [](Scene& s) {
    GameObject* a = s.CreateObject("A");
    GameObject* b = s.CreateObject("B", a->transform());
    s.CreateObject("C", b->transform())->AddComponent<Probe>("c");
    s.CreateObject("Off")->SetActive(false);
  });
  SceneManager::LoadScene("T");
  GameObject* a = SceneManager::Find("A");
  GameObject* c = SceneManager::Find("A/B/C");
  GameObject* off = SceneManager::Find("Off", true);
  a->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  // activeSelf is the object's own switch and stays true; only the state derived from its parents
  // changed.
  EXPECT_TRUE(c->activeSelf());
  a->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  // Under an inactive parent, and back under an active one.
  SceneManager::Find("A/B")->transform()->SetParent(off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  GameObject* made = SceneManager::CreateObject("Made", c->transform());
  EXPECT_FALSE(made->activeInHierarchy()) << "made under an inactive parent";
  c->transform()->SetParent(a->transform());
  EXPECT_TRUE(c->activeInHierarchy());
  // Made was never moved or switched itself; it becomes active because its parent C did.
  EXPECT_TRUE(made->activeInHierarchy());
  // After the wake at load, the pairs come from switching A off and on, then from moving under Off
  // and back under A. Made carries no probe and adds nothing.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                               "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
  SceneManager::Register("T", [](Scene& s) {
    GameObject* a = s.CreateObject("A");
    a->AddComponent<Probe>("a");
    s.CreateObject("Child", a->transform())->AddComponent<Probe>("c");
  });
  SceneManager::LoadScene("T");
  Engine::Step(1.0 / 60);
  GameObject* a = SceneManager::Find("A");
  // Refs, unlike the raw pointer a, can be tested after the object is gone.
  Ref<Probe> probe = a->GetComponent<Probe>();
  Ref<GameObject> child = SceneManager::Find("A/Child");
  g_calls.clear();
  Destroy(a);
  EXPECT_TRUE(probe) << "destruction waits for the end of the frame";
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(child);
  // Only the parent was passed to Destroy; the child goes with it and is taken down first. Neither
  // gets another Update, although the step runs after the call.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplatesInstantiateAwakeBeforeReturnAndPersistentObjectsSurviveLoads) {
  Template t("Icon", [](Scene& s, Transform* parent) {
    GameObject* go = s.CreateObject("Icon", parent);
    go->AddComponent<Probe>("icon");
    return go;
  });
  SceneManager::Register("One", [](Scene& s) { s.CreateObject("Keeper"); });
  SceneManager::Register("Two", [](Scene& s) { s.CreateObject("Other"); });
  SceneManager::LoadScene("One");
  GameObject* clone = Instantiate(t);
  EXPECT_EQ(clone->name(), "Icon(Clone)");
  EXPECT_EQ(g_calls.front(), "icon.Awake");
  SceneManager::DontDestroyOnLoad(SceneManager::Find("Keeper"));
  auto op = SceneManager::LoadSceneAsync("Two");
  // Holds the finished load back: after half a second progress stands at 0.9 and isDone is false
  // until activation is allowed, and then one step completes it.
  op->allowSceneActivation = false;
  Engine::Run(0.5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  op->allowSceneActivation = true;
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(SceneManager::Find("Keeper"), nullptr);
  EXPECT_NE(SceneManager::Find("Other"), nullptr);
  // The clone was made while One was active and was not marked to be kept, so it leaves with that
  // scene.
  EXPECT_EQ(SceneManager::Find("Icon(Clone)"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ABuilderThatCannotWireItsSceneFailsTheLoadAndSaysWhy) {
  SceneManager::Register("Wired", [](Scene& s) { s.CreateObject("Lamp"); });
  SceneManager::Register("Broken", [](Scene& s) {
    s.CreateObject("Lamp")->AddComponent<Probe>("lamp");
    s.ReportBuildFault("no switch for the lamp");
  });
  Log::StartCapture();
  EXPECT_TRUE(SceneManager::LoadScene("Wired"));
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  // Only error lines are compared, so lines of other levels in the capture do not matter.
  std::vector<std::string> errors;
  for (const LogLine& line : Log::Captured())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  Log::StopCapture();
  EXPECT_EQ(errors,
            (std::vector<std::string>{"scene Broken is built wrong: no switch for the lamp"}));
  // What was built still stands and wakes, so a test can look at it.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"lamp.Awake", "lamp.OnEnable"}));
  // The faulty scene is the active one even though LoadScene returned false, so a false result
  // does not mean that the previous scene stayed.
  EXPECT_EQ(SceneManager::ActiveScene()->buildFaults(),
            (std::vector<std::string>{"no switch for the lamp"}));
}

}  // namespace
