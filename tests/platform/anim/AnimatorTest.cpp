/*
 * Drives an Animator through whole engine frames of a sixtieth of a second and checks which state
 * it is in, what it has moved and which events it has called. Clips are written as inline JSON,
 * turned into an AnimatorController and hung on one object next to a Receiver that logs the
 * events. Time passes only through Engine::Step, so expected values follow from counting frames:
 * 30 frames are half a second. The controller tests at the end run no frames; they check what
 * parsing and loading report about bad input and what is kept.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

using namespace fv;

namespace {

constexpr double kFrame = 1.0 / 60;

// Parses a clip that is meant to be sound, so a parse problem fails the calling test at once with
// its first message.
std::shared_ptr<AnimatorController> Controller(const char* text) {
  std::vector<std::string> errors;
  auto c = AnimatorController::Parse(nlohmann::json::parse(text), "anim/test.json", &errors);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// Counts the operations the clips call, with the game time of each call.
class Receiver : public Component {
 public:
  // The lambda copies the name pointer, which stays valid because it points at a string literal.
  void Awake() override {
    for (const char* name : {"Tick", "Done", "Hide"})
      AnimationEvents::Register(this, name, [this, name] {
        // Logged before the object may be hidden, so "Hide" itself appears in the list.
        calls.push_back(name);
        times.push_back(Time::time());
        if (std::string(name) == "Hide" && hideObject) gameObject()->SetActive(false);
      });
  }
  // Parallel to times: entry i of both describes the same call.
  std::vector<std::string> calls;
  std::vector<double> times;
  // Set by a test that wants the Hide event to deactivate its own object while events are being
  // run.
  bool hideObject = false;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The scene has to be registered before it is loaded. Its builder is empty, so a test's objects
  // are exactly those it creates, and resetting the engine at both ends keeps them out of the next
  // test.
  void SetUp() override {
    Engine::Reset();
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
  }
  void TearDown() override { Engine::Reset(); }
  // Points animator and receiver at the components of the newest object; a second call in one test
  // would lose the first pair. The default state is already current on return, before any frame.
  GameObject* Make(std::shared_ptr<AnimatorController> c) {
    GameObject* go = SceneManager::CreateObject("Fork");
    go->AddComponent<SpriteRenderer>();
    receiver = go->AddComponent<Receiver>();
    animator = go->AddComponent<Animator>(std::move(c));
    return go;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(kFrame);
  }
  Animator* animator = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowParametersAnyStateAndExitTime) {
  Make(Controller(R"({
    "parameters": {"isAction": false, "hp": 3},
    "default": "Idle",
    "states": {"Idle": {"length": 1}, "Strike": {"length": 0.5, "loop": false},
               "Recover": {"length": 1}, "Death": {"length": 1}},
    "transitions": [
      {"from": "Idle", "to": "Strike", "when": ["isAction == true"]},
      {"from": "Strike", "to": "Recover", "exitTime": 1},
      {"from": "Recover", "to": "Idle", "when": ["!isAction"]},
      {"from": "any", "to": "Death", "when": ["hp <= 0"]}
    ]})"));
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(10);
  EXPECT_EQ(animator->currentState(), "Idle");

  // The frame that takes a transition also counts towards the new state's time. That is why 1 + 29
  // frames make the full 0.5 s of Strike.
  animator->SetBool("isAction", true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Strike") << "set before the pass: same frame";
  Frames(29);  // 0.5 s in Strike: its clip has just ended
  EXPECT_EQ(animator->currentState(), "Strike");
  // An exitTime of 1 means one whole clip length. Frame 30 reaches it and still shows Strike;
  // frame 31 moves on.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Recover");
  Frames(5);
  EXPECT_EQ(animator->currentState(), "Recover") << "isAction still true";
  animator->SetBool("isAction", false);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");

  animator->SetInteger("hp", 1);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetInteger("hp", 0);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Death");
  Frames(30);
  EXPECT_EQ(animator->currentState(), "Death");
  // One frame to enter Death plus 30 more give 31/60, about 0.517 s. hp stays 0 throughout, so
  // re-entering Death would have kept the time near a single frame.
  EXPECT_NEAR(animator->stateTime(), 31 * kFrame, 1e-4)
      << "an any-state transition does not restart its own target";
  // Taking a transition does not consume the parameter that allowed it.
  EXPECT_EQ(animator->GetInteger("hp"), 0);
  EXPECT_FALSE(animator->GetBool("isAction"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedAndIgnored) {
  Log::StartCapture();
  Make(Controller(
      R"({"parameters": {"isDeath": false}, "default": "Swim", "states": {"Swim": {}}})"));
  // Three separate mistakes: a misspelt name, an integer given to a bool parameter, and a state
  // that does not exist. Capture has to be running before them for the warnings to be found.
  animator->SetBool("isDaeth", true);
  animator->SetInteger("isDeath", 2);
  animator->Play("Die");
  EXPECT_FALSE(animator->GetBool("isDeath"));
  EXPECT_EQ(animator->currentState(), "Swim");
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "'isDaeth'"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "has the other type"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "no state named 'Die'"));
  Log::StopCapture();
}

TEST_F(AnimatorTest, LoopingEventFiresOncePerLoopAtItsTime) {
  Make(Controller(R"({"default": "Swim", "states": {"Swim": {"length": 0.5,
      "events": [{"time": 0.25, "call": "Tick"}, {"time": 0, "call": "Done"}]}}})"));
  Frames(120);  // 2 s: four loops
  std::vector<double> ticks, starts;
  // The clip calls just two names, so whatever is not a Tick is a loop start.
  for (size_t i = 0; i < receiver->calls.size(); ++i)
    (receiver->calls[i] == "Tick" ? ticks : starts).push_back(receiver->times[i]);
  ASSERT_EQ(ticks.size(), 4u);
  // Ticks are due at 0.25, 0.75, 1.25 and 1.75 s. An event runs on a frame rather than at its
  // exact time, hence the slack of one and a half frames, 25 ms.
  for (size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i], 0.25 + 0.5 * static_cast<double>(i), 1.5 * kFrame);
  EXPECT_EQ(starts.size(), 4u) << "an event at 0 fires as each loop begins";
}

TEST_F(AnimatorTest, EndEventOfAOneShotFiresOnceAndPlayRestartsIt) {
  Make(Controller(R"({"default": "Throw", "states": {"Throw": {"length": 0.5, "loop": false,
      "events": [{"time": 0.1, "call": "Tick"}, {"time": "end", "call": "Done"}]}}})"));
  // One second is twice the clip's length, long enough for a wrongly looping clip to call its
  // events again.
  Frames(60);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Tick", "Done"}));
  EXPECT_NEAR(receiver->times.back(), 0.5, 1.5 * kFrame);

  animator->Play("Throw");  // even the current state plays again from its start
  // The replay adds its own Tick and Done to the first two calls, making four.
  Frames(60);
  EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(AnimatorTest, EventThatHidesItsObjectStopsTheRestAndShowingAgainRewinds) {
  GameObject* rope = Make(Controller(R"({"parameters": {"Idle": true}, "default": "Ready",
      "states": {"Ready": {"length": 1}, "Throw": {"length": 0.3, "loop": false,
                 "events": [{"time": "end", "call": "Hide"}, {"time": "end", "call": "Tick"}]}},
      "transitions": [{"from": "Ready", "to": "Throw", "when": ["Idle == false"]}]})"));
  // Hide and Tick are due at the same moment, so the object goes away between two events of one
  // frame.
  receiver->hideObject = true;
  animator->SetBool("Idle", false);
  Frames(30);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hide"})
      << "nothing runs after the object went away";
  EXPECT_FALSE(rope->activeSelf());

  EXPECT_TRUE(animator->GetBool("Idle")) << "parameters are back to their defaults";

  // A value set while hidden survives being shown; the state starts over.
  animator->SetBool("Idle", false);
  rope->SetActive(true);
  // Read with no frame in between: showing the object is itself what rewinds the state.
  EXPECT_EQ(animator->currentState(), "Ready");
  EXPECT_EQ(animator->stateTime(), 0);
  // One frame is enough to leave Ready, because the false set while hidden already meets the
  // condition.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Throw");
}

TEST_F(AnimatorTest, ShowingAgainPutsBackWhatAnyStateMoved) {
  GameObject* go = Make(Controller(R"({"default": "Idle", "states": {
      "Idle": {"length": 1, "curves": [{"path": "Body", "property": "rotation",
                                         "keys": [[0, 0], [1, 30]]}]},
      "Shrink": {"length": 0.5, "loop": false,
                 "curves": [{"path": "Body", "property": "scale.x", "keys": [[0, 1], [0.5, 0.2]]},
                            {"path": "Body/Hat", "property": "active", "keys": [[0, false]]},
                            {"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}}})"));
  // Body and Hat are created after the animator, so its curve paths have to find children that did
  // not exist when it was added.
  GameObject* body = SceneManager::CreateObject("Body", go->transform());
  GameObject* hat = SceneManager::CreateObject("Hat", body->transform());
  // Idle turns Body but does not scale it, so 1.5 is still its size when Shrink first writes
  // there.
  body->transform()->SetLocalScale({1.5f, 1.5f, 1});
  Frames(30);
  animator->Play("Shrink");
  Frames(60);
  EXPECT_NEAR(body->transform()->localScale().x, 0.2f, 1e-4);
  EXPECT_FALSE(hat->activeSelf());
  go->SetActive(false);
  go->SetActive(true);
  // The restored value is 1.5, not the 1 of the curve's first key.
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.5f) << "the size it had when first moved";
  EXPECT_TRUE(hat->activeSelf());
  EXPECT_FLOAT_EQ(go->GetComponent<SpriteRenderer>()->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(body->transform()->localRotation(), 0.0f) << "the default state from its start";
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndResumes) {
  GameObject* go = Make(Controller(R"({"default": "Swim", "states": {"Swim": {"length": 1,
      "curves": [{"property": "position.y", "keys": [[0, 0], [1, 10]]}],
      "events": [{"time": 0.5, "call": "Tick"}]}}})"));
  Frames(15);
  animator->SetEnabled(false);
  const float frozenAt = animator->stateTime();
  const float y = go->transform()->localPosition().y;
  // These 60 frames would have carried the clip past its event at 0.5 s, so the empty call list
  // shows that events freeze along with time and curves.
  Frames(60);
  EXPECT_EQ(animator->stateTime(), frozenAt);
  EXPECT_EQ(go->transform()->localPosition().y, y);
  EXPECT_TRUE(receiver->calls.empty());
  animator->SetEnabled(true);
  Frames(15);
  // 15 frames before the pause and 15 after make 0.5 s, which is just where the Tick is due.
  EXPECT_NEAR(animator->stateTime(), 30 * kFrame, 1e-4);
  EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(AnimatorTest, SpriteFramesStepAndCurvesInterpolateOnTheirTargets) {
  GameObject* go = Make(Controller(R"({"default": "Walk", "states": {
      "Walk": {"frames": ["anim/a.svg", "anim/b.svg", "anim/c.svg"], "frameRate": 10,
               "curves": [{"path": "Head", "property": "scale.x", "keys": [[0, 1], [0.3, 2.5]]},
                          {"path": "Head", "property": "active", "keys": [[0, true], [0.2, false]]}]},
      "Fall": {"loop": false, "frames": ["anim/a.svg", "anim/b.svg"], "frameRate": 10}}})"));
  GameObject* head = SceneManager::CreateObject("Head", go->transform());
  auto* renderer = go->GetComponent<SpriteRenderer>();
  auto shown = [&] { return renderer->sprite() ? renderer->sprite()->path() : std::string(); };

  EXPECT_EQ(shown(), "anim/a.svg") << "the first frame shows before any step";
  // Frames add up from row to row: 3, 6, 12, 18. Scale grows from 1 by 1.5 over 0.3 s, so 0.05 s
  // gives 1.25 and 0.2 s gives 2.0, while active flips at its key without blending.
  struct Step {
    int frames;
    const char* sprite;
    float headScale;
    bool headActive;
  };
  // 0.05 s, 0.1 s, 0.2 s, then 0.3 s: the loop has wrapped to its start.
  const Step steps[] = {{3, "anim/a.svg", 1.25f, true},
                        {3, "anim/b.svg", 1.5f, true},
                        {6, "anim/c.svg", 2.0f, false},
                        {6, "anim/a.svg", 1.0f, true}};
  for (const Step& s : steps) {
    Frames(s.frames);
    EXPECT_EQ(shown(), s.sprite) << animator->stateTime();
    // One frame changes the scale by about 0.083, so a slip of a single frame exceeds this
    // tolerance.
    EXPECT_NEAR(head->transform()->localScale().x, s.headScale, 0.02f) << animator->stateTime();
    EXPECT_EQ(head->activeSelf(), s.headActive) << animator->stateTime();
  }
  animator->Play("Fall");
  // Two pictures at 10 a second last 0.2 s; a full second runs well past the end.
  Frames(60);
  EXPECT_EQ(shown(), "anim/b.svg") << "a one-shot holds its last frame";
}

TEST(AnimatorControllerTest, ProblemsNameTheFieldAndTheRestIsKept) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Messages are matched as fragments of the first error, so order matters: the first case lacks a
  // default too, yet its empty states must be reported first.
  const Case cases[] = {
      {R"({"states": {}})", "anim/bad.json: states: needs at least one state"},
      {R"({"states": {"A": {}}})", "anim/bad.json: default: missing"},
      {R"({"default": "A", "states": {"A": {"frameRate": 0}}})", "states.A.frameRate"},
      {R"({"default": "A", "states": {"A": {"curves": [{"property": "postion.y", "keys": [[0, 1]]}]}}})",
       "states.A.curves[0].property: unknown property 'postion.y'"},
      {R"({"default": "A", "states": {"A": {"length": 1, "events": [{"time": 2, "call": "X"}]}}})",
       "states.A.events[0].time"},
      {R"({"default": "A", "states": {"A": {"events": [{"time": 0}]}}})",
       "states.A.events[0].call"},
      {R"({"default": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "when": ["x"]}]})",
       "transitions[0].to: no state named 'B'"},
      {R"({"parameters": {"n": 1}, "default": "A", "states": {"A": {}},
          "transitions": [{"from": "any", "to": "A", "when": ["n ~ 2"]}]})",
       "transitions[0].when[0]: unknown comparison '~'"},
      {R"({"parameters": {"n": 1}, "default": "A", "states": {"A": {}},
          "transitions": [{"from": "any", "to": "A", "when": ["n"]}]})",
       "'n' is an integer"},
      {R"({"parameters": {"b": true}, "default": "A", "states": {"A": {}},
          "transitions": [{"from": "any", "to": "A", "when": ["b > 1"]}]})",
       "'b' is a bool"},
      {R"({"default": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})",
       "would fire every frame"},
      {R"({"parameters": {"f": 1.5}, "default": "A", "states": {"A": {}}})", "parameters.f"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto controller =
        AnimatorController::Parse(nlohmann::json::parse(c.json), "anim/bad.json", &errors);
    // Has to stop the test here, since front() below needs at least one error.
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }

  // Two bad transitions do not cost the good one, nor the states.
  std::vector<std::string> errors;
  auto c = AnimatorController::Parse(nlohmann::json::parse(R"({"parameters": {"go": false},
      "default": "B", "states": {"A": {}, "B": {}},
      "transitions": [{"from": "A", "to": "Z", "when": ["go"]}, {"from": "B", "to": "A", "when": ["go"]},
                      {"from": "Q", "to": "A", "when": ["go"]}]})"),
                                     "anim/bad.json", &errors);
  ASSERT_NE(c, nullptr);
  // One error for the unknown target Z and one for the unknown source Q, which leaves B to A.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(c->transitions().size(), 1u);
  // defaultState() is an index into states(), not a name.
  EXPECT_EQ(c->states()[static_cast<size_t>(c->defaultState())].name, "B");
}

TEST(AnimatorControllerTest, MissingOrBrokenFileIsLoggedWithItsPath) {
  Log::StartCapture();
  // Load takes no error list as Parse does; a null result and the log are how the caller learns of
  // the failure.
  EXPECT_EQ(AnimatorController::Load("anim/does_not_exist.json"), nullptr);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "anim/does_not_exist.json"));
  Log::StopCapture();
}

}  // namespace
