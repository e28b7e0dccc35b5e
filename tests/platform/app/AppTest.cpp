#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"
#include "platform/app/Scenario.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Store.h"
#include "platform/store/StoreBackups.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

// The whole program in-process: argv in, exit code and both output streams out.
struct Outcome {
  int code;
  std::string out, err;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDemoScene();
    // The process id keeps checkouts that run the suite at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("fv-app-" + std::to_string(getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left. The folder is not created here, so a test can
    // check that a refused start leaves no trace.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes the arguments by value because the program name has to go in front as argv[0]. The argv
  // pointers point into those strings, so args must not change once argv is filled.
  Outcome Run(std::vector<std::string> args, const StartupHooks& hooks = {}) {
    args.insert(args.begin(), "flintvale");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = App::Run(static_cast<int>(argv.size()), argv.data(), hooks);
    // Both captures have to end before the next Run begins its own, and before a failed check
    // prints its message.
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
  }
  // Writes the text to one fixed name, so a second call in a test replaces the first scenario. The
  // temporary stream closes at the end of its statement, which puts the text on disk before Run
  // reads it.
  std::string Script(const std::string& text) {
    fs::create_directories(dir);
    const fs::path p = dir / "s.scn";
    std::ofstream(p) << text;
    return p.string();
  }
  // A sibling of the scenario file, not its parent, so writing a script does not make the data
  // folder exist.
  std::string Data() const { return (dir / "data").string(); }

  fs::path dir;
};

TEST_F(AppTest, BadInputExitsTwoWithOneLineAndWritesNothing) {
  const std::string missing = (dir / "missing.scn").string();
  // Several cases sit right at an edge: 239x720 is one pixel narrower than the 240x720 accepted
  // further down, 901 / 300 is just over that size's ratio of 3, and the year 2200 begins an hour
  // after the latest start accepted there. February 30 has the right form but is no day of the
  // calendar.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"},
           {"--size", "540by960"},
           {"--size", "0x960"},
           {"--size", "8192x1"},
           {"--size", "239x720"},
           {"--size", "4097x4096"},
           {"--size", "300x901"},
           {"--clock", "2200-01-01T00:00:00"},
           {"--data-dir", ""},
           {"--seed", "-4"},
           {"--ads", "sometimes"},
           {"--clock", "2026-02-30T09:00:00"},
           {"--script", missing},
           {"--headless"},
           {"--headless", "--script", missing},
           {"--headless", "--list-objects", "--scene", "Nowhere"},
           {"store", "explode"},
           {"store", "get"},
       }) {
    std::vector<std::string> withData = args;
    // The --data-dir case brings its own value, so the option is not given a second time.
    if (args[0] != "--data-dir") withData.insert(withData.end(), {"--data-dir", Data()});
    const Outcome o = Run(withData);
    EXPECT_EQ(o.code, 2) << args[0] << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_FALSE(fs::exists(Data())) << args[0] << " wrote the data folder";
  }
  const Outcome bad =
      Run({"--headless", "--script", Script("wait 1\nwait x\n"), "--data-dir", Data()});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("line 2: wait needs a number"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(AppTest, UncreatableDataFolderExitsTwo) {
  fs::create_directories(dir);
  // A regular file in the path: no folder can be made beneath it, whatever rights the user has.
  std::ofstream(dir / "file") << "x";
  const Outcome o =
      Run({"--headless", "--list-objects", "--data-dir", (dir / "file" / "sub").string()});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find((dir / "file").string()), std::string::npos) << o.err;
}

TEST_F(AppTest, ASceneBuiltWrongStopsTheStartAndNamesTheFault) {
  // The builder reports the fault and returns normally, so it is the start that has to look for
  // faults and stop.
  SceneManager::Register("Unwired", [](Scene& s) { s.ReportBuildFault("no door for the hut"); });
  const Outcome o =
      Run({"--headless", "--list-objects", "--scene", "Unwired", "--data-dir", Data()});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find("the scene Unwired is built wrong: no door for the hut"), std::string::npos)
      << o.err;
  EXPECT_TRUE(o.out.empty()) << "the scene was listed as if it had started: " << o.out;
}

// A world object that notes in the store when the pointer presses it.
class PressedInWorld : public Component {
 public:
  void OnMouseDown() override { Store::SetInt("World", Store::GetInt("World") + 1); }
};

// A button over a world object: a tap on it reaches the button and never the world behind, on
// the first start and after a restart alike (the restart puts the frame's passes back in the
// order a start does).
TEST_F(AppTest, AButtonShieldsTheWorldBehindItAfterARestartToo) {
  SceneManager::Register("Covered", [](Scene& s) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* stone = s.CreateObject("Stone");
    // Far larger than the point being tapped, so a press that got past the button would surely hit
    // the stone and write World.
    stone->AddComponent<BoxCollider2D>()->size = {20, 20};
    stone->AddComponent<PressedInWorld>();
    GameObject* canvas = s.CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* cover = s.CreateObject<RectTransform>("Cover", canvas->transform());
    static_cast<RectTransform*>(cover->transform())->SetSizeDelta({600, 600});
    cover->AddComponent<Image>();
    cover->AddComponent<Button>()->onClick.AddListener(
        [] { Store::SetInt("Ui", Store::GetInt("Ui") + 1); });
  });
  // The Ui count lives in the store and so survives the restart: one tap before and one after make
  // 2. World is written only by the stone's handler, so its absence proves that neither tap got
  // through.
  const Outcome o =
      Run({"--headless", "--script",
           Script("# scene: Covered\ntap Canvas/Cover\nrestart\ntap Canvas/Cover\nwait 0.1\n"
                  "expect Ui == 2\nexpect World absent\n"),
           "--data-dir", Data()});
  EXPECT_EQ(o.code, 0) << o.err;
}

TEST_F(AppTest, HelpListsTheOptions) {
  const Outcome o = Run({"--help"});
  EXPECT_EQ(o.code, 0);
  for (const char* option : {"--data-dir", "--headless", "--script", "--list-objects", "store"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(AppTest, ContentIsCheckedOnlyWhenAGameStarts) {
  int checks = 0;
  StartupHooks broken;
  // Counts its calls through the captured reference, so the test can tell a check that was skipped
  // from one that ran and was ignored. Two errors are pushed to see that both are printed, not
  // just the first.
  broken.checkContent = [&](std::vector<std::string>& errors) {
    ++checks;
    errors.push_back("content/items.json: Meat: no icon");
    errors.push_back("content/crops.json: Wheat: no seed item");
    return false;
  };

  // Help and the store never start a game, so broken content must not stand in their way.
  EXPECT_EQ(Run({"--help"}, broken).code, 0);
  EXPECT_EQ(Run({"store", "set", "Meat", "3", "--data-dir", Data()}, broken).code, 0);
  // A dumped line is key, type and value with tabs between them.
  EXPECT_EQ(Run({"store", "dump", "--data-dir", Data()}, broken).out, "Meat\tint\t3\n");
  EXPECT_EQ(checks, 0);
  // The store commands above created the folder. Without this the checks below that it does not
  // exist would fail.
  fs::remove_all(Data());

  // Every way of starting the game stops on it, before the data folder exists; the window
  // start never gets as far as opening one.
  const std::string script = Script("# scene: Demo\nwait 1\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--script", script},
           {"--headless", "--list-objects"},
           {},
       }) {
    std::vector<std::string> withData = args;
    withData.insert(withData.end(), {"--data-dir", Data()});
    const Outcome o = Run(withData, broken);
    // Both headless cases begin with the same word, so the second one tells them apart. The window
    // case has no arguments to index.
    const std::string what = args.empty() ? "window" : args[1];
    EXPECT_EQ(o.code, 2) << what;
    EXPECT_NE(o.err.find("content/items.json: Meat: no icon\n"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("content/crops.json: Wheat: no seed item\n"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Data())) << what << " wrote the data folder";
  }
  // One check for each of the three starts.
  EXPECT_EQ(checks, 3);

  StartupHooks sound;
  sound.checkContent = [&](std::vector<std::string>&) {
    ++checks;
    return true;
  };
  EXPECT_EQ(
      Run({"--headless", "--list-objects", "--scene", "Demo", "--data-dir", Data()}, sound).code,
      0);
  EXPECT_EQ(checks, 4);
}

// Sets (or, with null, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  // Copies the old value into a string at once, because the pointer from getenv may not survive
  // the setenv that follows. The name is kept only as a pointer, so it must outlive the object;
  // the literals used here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // An unset variable and one set to nothing are different states, and the optional keeps them
    // apart when putting the old one back.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(AppTest, WindowWithoutADisplayExitsTwoUnlessADriverIsNamed) {
  // Content that fails stops the accepted cases before a window opens. They exit with 2 as well,
  // so the last line of the error output, not the code, tells a refused display from an accepted
  // one.
  StartupHooks broken;
  broken.checkContent = [](std::vector<std::string>& errors) {
    errors.push_back("content/items.json: stop here");
    return false;
  };
  struct Case {
    const char* driver;
    const char* display;
    std::vector<std::string> args;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{
           {nullptr, nullptr, {}, true},
           // A display that cannot be reached leaves SDL on its offscreen driver.
           {nullptr, ":97", {}, true},
           {"dummy", nullptr, {}, false},
           {nullptr, nullptr, {"--headless", "--list-objects"}, false},
       }) {
    // These live for one pass of the loop, so the next case starts from the real environment
    // again. The Wayland variable is removed in each case, or a desktop session running the tests
    // would supply a display.
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    ScopedEnv display("DISPLAY", c.display);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", Data()});
    const Outcome o = Run(args, broken);
    const std::string what = fmt::format("driver {} display {} args {}", c.driver ? c.driver : "-",
                                         c.display ? c.display : "-", c.args.size());
    EXPECT_EQ(o.code, 2) << what;
    EXPECT_EQ(o.err.ends_with("no display: set DISPLAY, or use --headless\n"), c.refused)
        << what << ": " << o.err;
    // With nothing to probe, the line is all the user sees.
    if (c.refused && !c.display) {
      EXPECT_EQ(o.err, "no display: set DISPLAY, or use --headless\n");
    }
    EXPECT_FALSE(fs::exists(Data())) << what;
  }
}

TEST_F(AppTest, FailingExpectExitsOneWithItsLine) {
  const Outcome o =
      Run({"--headless", "--script",
           Script("# scene: Demo\nwait 1.2\nexpect DemoTicks == 1\nexpect DemoTicks == 7\n"),
           "--data-dir", Data()});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 4: expected DemoTicks == 7, found 1"), std::string::npos) << o.err;
}

TEST_F(AppTest, InvariantsNameEveryBrokenRecordAndTheGamesOwnRules) {
  StartupHooks hooks;
  hooks.checkInvariants = [](std::vector<std::string>& problems) {
    problems.push_back("Meat is held -1 times");
  };
  // Plain texts and well-formed records pass; a record cut short does not.
  const std::string script = Script(
      "# scene: Demo\nset Good \"[1, {\\\"a\\\": 2}]\"\nset Cut \"{\\\"a\\\": 1\"\n"
      "set Note \"plain\"\nset Count 3\nexpect-invariants\n");
  Outcome o = Run({"--headless", "--script", script, "--data-dir", Data()});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 6: the stored record Cut does not parse as JSON\n"), std::string::npos)
      << o.err;

  // The game's rules are reported after the store's.
  o = Run({"--headless", "--script", script, "--data-dir", Data()}, hooks);
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(
      o.err.find("line 6: the stored record Cut does not parse as JSON; Meat is held -1 times"),
      std::string::npos)
      << o.err;
}

TEST_F(AppTest, ListObjectsPrintsTheTreeAfterTheFirstFrame) {
  const Outcome o = Run({"--headless", "--list-objects", "--scene", "Demo", "--data-dir", Data()});
  ASSERT_EQ(o.code, 0) << o.err;
  // A child is indented by two spaces under its parent, and inactive objects are listed as well.
  // Component names follow the state, as with DemoCounter below.
  EXPECT_NE(o.out.find("Board [Untagged] active\n  Lamp [Untagged] inactive\n"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Counter [Untagged] active DemoCounter\n"), std::string::npos) << o.out;
}

TEST_F(AppTest, StoreCommandsSetGetDumpAndDelete) {
  auto store = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", Data()});
    return Run(args);
  };
  // Reading a folder with no game creates nothing.
  EXPECT_EQ(store({"dump"}).out, "");
  EXPECT_FALSE(fs::exists(Data()));

  EXPECT_EQ(store({"set", "Meat", "-12"}).code, 0);
  EXPECT_EQ(store({"set", "Code", "007", "--text"}).code, 0);
  EXPECT_EQ(store({"set", "Big", "2147483648"}).code, 0);  // too big for 32 bits: text
  EXPECT_EQ(store({"set", "Note", "two\twords"}).code, 0);
  EXPECT_EQ(store({"set", "Name", "\xE7\x9F\xB3"}).code, 0);
  EXPECT_EQ(store({"dump"}).out,
            "Big\ttext\t2147483648\nCode\ttext\t007\nMeat\tint\t-12\nName\ttext\t\xE7\x9F\xB3\n"
            "Note\ttext\ttwo\\twords\n");
  EXPECT_EQ(store({"get", "Code"}).out, "007\n");

  // The word after the key is its value, even when it starts with "-", and the options around
  // it keep their meaning.
  const std::pair<std::vector<std::string>, std::string> dashed[] = {
      {{"set", "Inf", "-inf"}, "Inf\ttext\t-inf"},
      {{"set", "Low", "-5"}, "Low\tint\t-5"},
      {{"set", "Dash", "--"}, "Dash\ttext\t--"},
      {{"set", "--text", "Neg", "-7"}, "Neg\ttext\t-7"},
  };
  for (const auto& [args, line] : dashed) {
    const Outcome set = store(args);
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_NE(store({"dump"}).out.find(line + "\n"), std::string::npos) << line;
  }

  EXPECT_EQ(store({"delete", "Meat"}).code, 0);
  const Outcome gone = store({"get", "Meat"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_NE(gone.err.find("no key Meat"), std::string::npos) << gone.err;
}

TEST_F(AppTest, AGameCommandReadsTheSavedGameAfterTheContentAndCreatesNothing) {
  bool contentGood = true;
  StartupHooks hooks;
  hooks.checkContent = [&](std::vector<std::string>& errors) {
    if (!contentGood) errors.push_back("content/items.json: Meat: no icon");
    return contentGood;
  };
  hooks.commands.push_back({"peek", "Print the meat", [](std::ostream& out, std::ostream&) {
                              out << "meat " << Store::GetInt("Meat", -1) << "\n";
                              return 0;
                            }});

  // A folder that holds no game reads as an empty store and stays absent.
  const Outcome none = Run({"peek", "--data-dir", Data()}, hooks);
  EXPECT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(none.out, "meat -1\n");
  EXPECT_FALSE(fs::exists(Data()));

  ASSERT_EQ(Run({"store", "set", "Meat", "42", "--data-dir", Data()}, hooks).code, 0);
  EXPECT_EQ(Run({"peek", "--data-dir", Data()}, hooks).out, "meat 42\n");
  EXPECT_NE(Run({"--help"}, hooks).out.find("peek"), std::string::npos);

  // It takes no game options, and broken content stops it before it reads anything.
  const Outcome mixed = Run({"peek", "--headless", "--data-dir", Data()}, hooks);
  EXPECT_EQ(mixed.code, 2);
  EXPECT_NE(mixed.err.find("peek takes only --data-dir and --culture"), std::string::npos)
      << mixed.err;

  // It only reads: a damaged store is reported and left as it is, for the game to move aside;
  // a game running on the folder does not stop it.
  {
    DataFolderLock::Result running = DataFolderLock::Acquire(Data());
    EXPECT_EQ(Run({"peek", "--data-dir", Data()}, hooks).out, "meat 42\n");
  }
  const fs::path file = fs::path(Data()) / "store.sqlite";
  std::ofstream(file, std::ios::trunc) << std::string(600, '!');
  const Outcome damaged = Run({"peek", "--data-dir", Data()}, hooks);
  EXPECT_EQ(damaged.code, 2);
  EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
  EXPECT_EQ(fs::file_size(file), 600u) << "nothing moved or rewritten";
  EXPECT_FALSE(fs::exists(fs::path(Data()) / "backups"));
  for (const auto& e : fs::directory_iterator(Data()))
    EXPECT_FALSE(e.path().filename().string().starts_with("store.damaged")) << e.path();

  contentGood = false;
  const Outcome broken = Run({"peek", "--data-dir", Data()}, hooks);
  EXPECT_EQ(broken.code, 2);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("content/items.json: Meat: no icon"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(AppTest, WallClockFollowsVirtualFramesAndRestartMovesItOn) {
  // After 2.5 virtual seconds from 09:00:00 the last tick was seen at 09:00:02. The restart adds
  // an hour to the running clock, giving 10:00:02.5, and 1.1 more seconds reach 10:00:03.6, so the
  // last whole second seen is 10:00:03. A restart that went back to the start time would miss
  // this.
  const Outcome o =
      Run({"--headless", "--clock", "2026-12-22T09:00:00", "--data-dir", Data(), "--script",
           Script("# scene: Demo\n"
                  "wait 2.5\n"
                  "expect DemoSeen == \"2026-12-22T09:00:02\"\n"
                  "restart +3600\n"
                  "wait 1.1\n"
                  "expect DemoSeen == \"2026-12-22T10:00:03\"\n")});
  EXPECT_EQ(o.code, 0) << o.err;
}

TEST_F(AppTest, ScenarioClockLineSetsTheStartUnlessTheCommandLineGivesOne) {
  const std::string script = Script(
      "# scene: Demo\n"
      "# clock: 2026-03-01T08:00:00\n"
      "wait 1.1\n"
      "expect DemoSeen == \"2026-03-01T08:00:01\"\n");
  const Outcome fromFile = Run({"--headless", "--data-dir", Data(), "--script", script});
  EXPECT_EQ(fromFile.code, 0) << fromFile.err;
  // The first run saved its DemoSeen. A fresh folder makes sure the value found next comes from
  // the second run.
  fs::remove_all(Data());
  const Outcome overridden = Run(
      {"--headless", "--clock", "2026-12-22T09:00:00", "--data-dir", Data(), "--script", script});
  // The failure is the proof: the script still expects a time from its own clock line, but finds
  // one second after the start given on the command line.
  EXPECT_EQ(overridden.code, 1);
  EXPECT_NE(overridden.err.find("found \"2026-12-22T09:00:01\""), std::string::npos)
      << overridden.err;
}

// A button high on the screen, a world switch in the middle, and over both a shade chosen by
// the stored "Shade": 0 none, 1 whole, 2 with a hole over the button (as a tutorial mask), 3 no
// shade but a worker standing in front of the switch.
void RegisterCoveredScene() {
  SceneManager::Register("Covered", [](Scene& s) {
    GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    s.CreateObject("Switch")->AddComponent<BoxCollider2D>();
    if (Store::GetInt("Shade", 0) == 3) {
      GameObject* worker = s.CreateObject("Worker");
      worker->transform()->SetLocalPosition({0.3f, 0, -1});
      worker->AddComponent<BoxCollider2D>();
      s.CreateObject("Hat", worker->transform())->AddComponent<BoxCollider2D>();
      return;
    }
    GameObject* canvas = s.CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* back = s.CreateObject<RectTransform>("Back", canvas->transform());
    auto* backRect = static_cast<RectTransform*>(back->transform());
    backRect->SetAnchoredPosition({0, 500});
    backRect->SetSizeDelta({400, 200});
    back->AddComponent<Image>();
    back->AddComponent<Button>();
    s.CreateObject<RectTransform>("Label", back->transform())->AddComponent<Text>();
    const int shade = Store::GetInt("Shade", 0);
    if (shade == 0) return;
    GameObject* cover = s.CreateObject<RectTransform>("Shade", canvas->transform());
    static_cast<RectTransform*>(cover->transform())->SetAnchors({0, 0}, {1, 1});
    auto* image = cover->AddComponent<Image>();
    if (shade == 2)
      image->SetHitTest([backRect](Vector2 p) { return !backRect->ContainsWorldPoint(p); });
  });
}

TEST_F(AppTest, TapFailsWhenAPressAtTheCentreWouldReachSomethingElse) {
  RegisterCoveredScene();
  struct Case {
    int shade;
    const char* target;
    const char* failure;  // empty: the tap goes through
  };
  for (const Case& c : std::vector<Case>{
           {0, "Canvas/Back", ""},  // its own label is topmost: still the button's press
           {0, "Switch", ""},
           {1, "Canvas/Back", "line 3: Canvas/Back is covered by Canvas/Shade"},
           {1, "Switch", "line 3: Switch is covered by Canvas/Shade"},
           {2, "Canvas/Back", ""},
           {2, "Switch", "line 3: Switch is covered by Canvas/Shade"},
           // A world object in front takes the press from the one behind it; one of its own
           // children is still itself.
           {3, "Switch", "line 3: Switch is covered by Worker"},
           {3, "Worker", ""},
       }) {
    fs::remove_all(Data());
    const std::string script =
        Script(fmt::format("set Shade {}\nrestart\ntap {}\n", c.shade, c.target));
    const Outcome o =
        Run({"--headless", "--scene", "Covered", "--script", script, "--data-dir", Data()});
    const std::string what = fmt::format("shade {} tap {}", c.shade, c.target);
    EXPECT_EQ(o.code, *c.failure ? 1 : 0) << what << ": " << o.err;
    EXPECT_NE(o.err.find(c.failure), std::string::npos) << what << ": " << o.err;
  }

  // The game says which world object a press reaches: here the switch, whatever stands on it.
  StartupHooks hooks;
  hooks.worldPressTarget = [](Vector2) { return SceneManager::Find("Switch"); };
  fs::remove_all(Data());
  const Outcome picked =
      Run({"--headless", "--scene", "Covered", "--script",
           Script("set Shade 3\nrestart\ntap Switch\ntap Worker\n"), "--data-dir", Data()},
          hooks);
  EXPECT_EQ(picked.code, 1);
  EXPECT_NE(picked.err.find("line 4: Worker is covered by Switch"), std::string::npos)
      << picked.err;
}

}  // namespace

namespace {

// A write the disk refuses never passes for saved: `store set` and a scenario's `set` exit 1
// with the reason, and the key does not read back as written.
TEST_F(AppTest, ARefusedWriteFailsTheCommandWithItsReason) {
  auto store = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", Data()});
    return Run(args);
  };
  // A value already saved gives the end of the test something to compare with: the refused 300
  // must not have replaced it.
  ASSERT_EQ(store({"set", "Wood", "1"}).code, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((fs::path(Data()) / "store.sqlite").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once instead of at the first write. From here until the
  // rollback no other connection can write, though the file stays readable.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const Outcome set = store({"set", "Wood", "300"});
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("cannot save Wood: the saved game is locked"), std::string::npos)
      << set.err;
  const Outcome scenario = Run({"--headless", "--data-dir", Data(), "--script",
                                Script("# scene: Demo\nwait 0.1\nset Wood 300\nwait 1\n")});
  EXPECT_EQ(scenario.code, 1);
  EXPECT_NE(scenario.err.find("line 3: cannot save Wood"), std::string::npos) << scenario.err;

  // Releases the write lock, so the get below looks at the file in its normal state.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(store({"get", "Wood"}).out, "1\n");
}

// One game per data folder: a second start is refused with exit 2, store commands may look
// but not write, and the folder is free again once the game is gone.
TEST_F(AppTest, ASecondGameOnOneFolderIsRefused) {
  ASSERT_EQ(Run({"store", "set", "Wood", "300", "--data-dir", Data()}).code, 0);
  {
    // Stands in for a running game. The lock is held as long as this result lives, which is to the
    // end of the inner block, so the last start below finds the folder free.
    DataFolderLock::Result running = DataFolderLock::Acquire(Data());
    ASSERT_TRUE(running.lock) << running.error;
    const Outcome second = Run({"--headless", "--list-objects", "--data-dir", Data()});
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos)
        << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    for (const char* write : {"set", "delete"}) {
      std::vector<std::string> args = {"store", write, "Wood"};
      // A set without a value would be refused for its form and prove nothing about the lock;
      // delete takes only the key.
      if (std::string(write) == "set") args.push_back("5");
      args.insert(args.end(), {"--data-dir", Data()});
      const Outcome refused = Run(args);
      EXPECT_EQ(refused.code, 2) << write;
      EXPECT_NE(refused.err.find("in use by another running game"), std::string::npos)
          << refused.err;
    }
    // Reading works while the lock is held, and the value shows that neither refused write went
    // through.
    EXPECT_EQ(Run({"store", "get", "Wood", "--data-dir", Data()}).out, "300\n");
  }
  EXPECT_EQ(Run({"--headless", "--list-objects", "--data-dir", Data()}).code, 0);
}

// Looking changes nothing: a damaged store is reported and left as it is, a folder without a
// game is not created, and a delete there says there is nothing to delete.
TEST_F(AppTest, StoreCommandsThatLookChangeNothing) {
  fs::create_directories(Data());
  const fs::path file = fs::path(Data()) / "store.sqlite";
  // Plain characters where SQLite expects its file header, so the file cannot be opened as a
  // database.
  const std::string garbage(4096, '!');
  std::ofstream(file, std::ios::binary) << garbage;
  for (const std::vector<std::string>& look :
       {std::vector<std::string>{"dump"}, std::vector<std::string>{"get", "Wood"}}) {
    std::vector<std::string> args = {"store"};
    args.insert(args.end(), look.begin(), look.end());
    args.insert(args.end(), {"--data-dir", Data()});
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, 2) << look[0];
    EXPECT_NE(o.err.find("is damaged"), std::string::npos) << o.err;
  }
  // A single entry means that no backup, journal or lock file appeared beside the damaged store.
  EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 1);
  EXPECT_EQ(fs::file_size(file), garbage.size());

  const std::string fresh = (dir / "fresh").string();
  const Outcome del = Run({"store", "delete", "Wood", "--data-dir", fresh});
  // A folder without a game is exit 1, the same as a missing key, while the damaged store above
  // was 2.
  EXPECT_EQ(del.code, 1);
  EXPECT_NE(del.err.find("there is no saved game"), std::string::npos) << del.err;
  EXPECT_EQ(Run({"store", "get", "Wood", "--data-dir", fresh}).code, 1);
  EXPECT_FALSE(fs::exists(fresh));
}

}  // namespace

namespace {

// A device, a folder or a file too large is refused as a scenario before anything runs (the
// bounds of its waits are the parser's).
TEST_F(AppTest, ScenarioInputsBeyondTheirLimitsAreRefused) {
  // A folder whose name ends like a scenario's, so the refusal must come from what it is and not
  // from its name.
  fs::create_directories(dir / "folder.scn");
  fs::create_directories(dir);
  // One byte over the limit, the smallest file that has to be refused.
  std::ofstream(dir / "huge.scn") << std::string(Scenario::kLargestFileBytes + 1, '#');
  struct Case {
    std::string script;
    const char* fragment;
  } cases[] = {
      {"/dev/zero", "is not a file"},
      {(dir / "folder.scn").string(), "is not a file"},
      {(dir / "huge.scn").string(), "is larger than"},
  };
  for (const Case& c : cases) {
    const Outcome o = Run({"--headless", "--data-dir", Data(), "--script", c.script});
    EXPECT_EQ(o.code, 2) << c.script;
    EXPECT_NE(o.err.find(c.fragment), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_FALSE(fs::exists(Data()));
  // The bounds themselves are fine.
  const Outcome edge =
      Run({"--headless", "--data-dir", Data(), "--size", "240x720", "--clock",
           "2199-12-31T23:00:00", "--script", Script("# scene: Demo\nrestart +315576000\n")});
  EXPECT_EQ(edge.code, 0) << edge.err;
}

// SIGTERM to a headless run quits it through the normal path: the scenario stops, the store
// closes, the folder is free again and the exit code says what happened.
TEST_F(AppTest, ASignalQuitsAHeadlessRunThroughTheNormalPath) {
  std::thread killer([] {
    // Signal once the run has taken the signal over, however slowly it starts (a loaded machine
    // under the sanitizers can take longer than any fixed delay), then a little into its frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct sigaction current {};
    while (sigaction(SIGTERM, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(getpid(), SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Run({"--headless", "--data-dir", Data(), "--script",
                         Script("# scene: Demo\nwait 300000000\nexpect DemoTicks == -1\n")});
  killer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(o.code, 128 + SIGTERM) << o.err;
  EXPECT_NE(o.err.find("stopped by signal 15"), std::string::npos) << o.err;
  const Outcome after = Run({"store", "get", "DemoTicks", "--data-dir", Data()});
  EXPECT_EQ(after.code, 0) << after.err;
  EXPECT_GT(std::stoi(after.out), 0);
  EXPECT_EQ(Run({"--headless", "--list-objects", "--data-dir", Data()}).code, 0);
}

}  // namespace

namespace {

// A save carried to another folder arrives whole; the store it replaces is kept as a backup,
// and a refused file or a folder in use changes nothing.
TEST_F(AppTest, ExportAndImportCarryTheWholeGame) {
  // Names the culture on each call, so the expected texts do not depend on a default, and takes
  // the folder as a parameter because the test moves a game between two.
  auto in = [&](const std::string& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", data, "--culture", "en-US"});
    return Run(args);
  };
  const std::string from = (dir / "from").string(), to = (dir / "to").string();
  const std::string file = (dir / "village.save").string();
  ASSERT_EQ(in(from, {"store", "set", "Wood", "300"}).code, 0);
  ASSERT_EQ(in(from, {"store", "set", "Name", "two\twords"}).code, 0);
  // The target has a game of its own with another Wood and no Name. The import has to replace it
  // as a whole, not just add what is missing.
  ASSERT_EQ(in(to, {"store", "set", "Wood", "5"}).code, 0);

  const Outcome exported = in(from, {"save", "export", file});
  ASSERT_EQ(exported.code, 0) << exported.err;
  const Outcome imported = in(to, {"save", "import", file});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.out.find("the game it replaced is in backups/"), std::string::npos);
  // Comparing the full dumps covers keys, types and values together, including the tab inside
  // Name.
  EXPECT_EQ(in(to, {"store", "dump"}).out, in(from, {"store", "dump"}).out);
  EXPECT_EQ(StoreBackups::List(to).size(), 1u);

  // Refused whole: nothing of the store changes.
  fs::create_directories(dir);
  // Well-formed JSON with a different format name, so it is refused for what it says it is and not
  // for failing to parse.
  std::ofstream(dir / "foreign.save") << "{\"format\":\"someone-else\"}";
  const Outcome foreign = in(to, {"save", "import", (dir / "foreign.save").string()});
  EXPECT_EQ(foreign.code, 2);
  EXPECT_NE(foreign.err.find("not a saved game of Flintvale; nothing was changed"),
            std::string::npos)
      << foreign.err;
  {
    // Holds the target's lock until the block ends, so the good file is refused only because the
    // folder is in use.
    DataFolderLock::Result running = DataFolderLock::Acquire(to);
    const Outcome busy = in(to, {"save", "import", file});
    EXPECT_EQ(busy.code, 2);
    EXPECT_NE(busy.err.find("in use by another running game"), std::string::npos) << busy.err;
  }
  // Still the imported 300 after both refusals.
  EXPECT_EQ(in(to, {"store", "get", "Wood"}).out, "300\n");
}

}  // namespace
