// Every key the game writes to the store, in the form it writes it, and the one module that
// owns it. Saved games hold exactly these keys: a key renamed, moved to another form or written
// by a module that does not declare it would leave old games unreadable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ClickManager.h"
#include "foundation/Modules.h"
#include "platform/app/App.h"
#include "platform/physics/Collider2D.h"
#include "scenes/GameContent.h"
#include "scenes/GameInvariants.h"
#include "scenes/ModuleList.h"

namespace flint::testing {
namespace {

namespace fs = std::filesystem;

struct Owned {
  std::string key;    // the key, or a family's pattern
  std::string form;   // "int" or "text"
  std::string owner;  // the module's name
  bool operator<(const Owned& o) const {
    return std::tie(key, form, owner) < std::tie(o.key, o.form, o.owner);
  }
  bool operator==(const Owned& o) const = default;
  friend void PrintTo(const Owned& o, std::ostream* os) {
    *os << o.key << " (" << o.form << ", " << o.owner << ")";
  }
};

// The keys as saved games hold them. Names in angle brackets stand for a family formed from the
// content's names or from a number or a date.
const std::vector<Owned> kKeys = {
    {"<item>", "int", "economy"},          {"<building>", "int", "economy"},
    {"<worker>Level", "int", "economy"},   {"<worker>", "int", "economy"},
    {"Offline", "text", "economy"},        {"BuffType", "int", "blessing"},
    {"BuffTime", "text", "blessing"},      {"AltarTime", "text", "altar"},
    {"RandomSacrifice", "text", "altar"},  {"WoodStorage", "int", "yard"},
    {"StoneStorage", "int", "yard"},       {"MapLocation", "int", "seeker"},
    {"GetSeeds", "text", "seeker"},        {"FirstDate", "text", "check-in"},
    {"CheckInArray", "text", "check-in"},  {"<task><date>", "int", "tasks"},
    {"<task>Data<date>", "text", "tasks"}, {"TaskDay", "text", "tasks"},
    {"OfflinePending", "int", "offline"},  {"GroundData<plot>", "text", "farm"},
    {"Husbandry", "text", "husbandry"},    {"Music", "int", "settings"},
    {"Sound", "int", "settings"},          {"Shock", "int", "settings"},
    {"BatterySaver", "int", "settings"},   {"LanguageType", "text", "settings"},
    {"Guide", "int", "tutorial"},          {"Story", "int", "tutorial"},
};

class StoredKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes();
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    dir = fs::temp_directory_path() / ("fv-keys-" + std::to_string(getpid()));
    fs::remove_all(dir);
    hooks.checkContent = LoadGameContent;
    hooks.checkInvariants = GameInvariants::Check;
    hooks.worldPressTarget = [](fv::Vector2 world) -> fv::GameObject* {
      fv::Collider2D* hit = ClickManager::TopmostAt(world);
      return hit ? hit->gameObject() : nullptr;
    };
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "flintvale");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = fv::App::Run(static_cast<int>(argv.size()), argv.data(), hooks);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    if (out) *out = printed;
    return code;
  }

  fs::path dir;
  fv::StartupHooks hooks;
};

TEST_F(StoredKeysTest, TheModulesOfTheListDeclareExactlyTheKeysSavedGamesHold) {
  std::vector<Owned> declared;
  for (GameModule* m : GameModuleList())
    for (const StoredKey& key : m->Keys())
      declared.push_back({key.name, key.number ? "int" : "text", m->Name()});
  std::sort(declared.begin(), declared.end());
  std::vector<Owned> pinned = kKeys;
  std::sort(pinned.begin(), pinned.end());
  EXPECT_EQ(declared, pinned);
}

// What the game writes as it is played: every scenario on a fresh data folder, then every key
// its store holds. Each is one of a module's keys, of that key's form, and of no other module's.
TEST_F(StoredKeysTest, EveryKeyThePlayedGameWritesHasOneOwnerAndItsForm) {
  std::map<std::string, std::set<std::string>> seen;  // key -> the scenarios that left it
  int played = 0;
  for (const auto& entry : fs::directory_iterator("tests/scenarios")) {
    // The engine's own demonstration scenes keep keys of their own, which are no game's.
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".scn" || name == "demo" || name == "showcase") continue;
    const std::string data = (dir / entry.path().stem()).string();
    const int code = Run({"--headless", "--script", entry.path().string(), "--data-dir", data,
                          "--culture", "en-US", "--seed", "1"});
    EXPECT_EQ(code, 0) << entry.path();
    std::string dump;
    ASSERT_EQ(Run({"store", "dump", "--data-dir", data}, &dump), 0) << entry.path();
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
      const std::string key = line.substr(0, line.find('\t'));
      const std::string form =
          line.substr(key.size() + 1, line.find('\t', key.size() + 1) - key.size() - 1);
      seen[key + "\t" + form].insert(entry.path().stem().string());
    }
    ++played;
  }
  ASSERT_GT(played, 20) << "the scenarios were not found";
  for (const auto& [keyAndForm, scenarios] : seen) {
    const std::string key = keyAndForm.substr(0, keyAndForm.find('\t'));
    const std::string form = keyAndForm.substr(key.size() + 1);
    std::vector<std::string> owners;
    for (GameModule* m : GameModuleList())
      for (const StoredKey& k : m->Keys())
        if (k.Matches(key)) {
          owners.push_back(m->Name());
          EXPECT_EQ(form, k.number ? "int" : "text") << key << " as " << k.name;
        }
    EXPECT_EQ(owners.size(), 1u) << key << " (left by " << *scenarios.begin() << ") is owned by "
                                 << ::testing::PrintToString(owners);
  }
}

}  // namespace
}  // namespace flint::testing
