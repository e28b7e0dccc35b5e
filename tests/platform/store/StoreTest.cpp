/*
 * Checks the static Store facade, the text form of its bool lists, and how the data folder is
 * chosen. The backend is state shared by the whole process, so the fixture calls Use(nullptr)
 * before and after each test to keep keys from leaking between them. The folder test changes
 * environment variables instead and puts them back through EnvGuard.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

using namespace fv;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Store::Use(nullptr); }
  void TearDown() override { Store::Use(nullptr); }
};

TEST_F(StoreTest, FacadeReachesTheBackendInUse) {
  Store::SetInt("Meat", 3);
  EXPECT_EQ(Store::GetInt("Meat"), 3);
  auto fresh = std::make_unique<MemoryStore>();
  fresh->SetString("Guide", "done");
  // Ownership passes to Store here, so fresh is null afterwards. "Meat" lived in the backend that
  // was replaced and goes out of sight with it.
  Store::Use(std::move(fresh));
  EXPECT_FALSE(Store::HasKey("Meat"));
  EXPECT_EQ(Store::GetString("Guide"), "done");
  Store::DeleteAll();
  EXPECT_TRUE(Store::Backend().Entries().empty());
}

TEST_F(StoreTest, BoolArraysAsTheyAreStored) {
  std::vector<bool> week = {true, true, false, false, false, false, false};
  EXPECT_TRUE(Store::SetBoolArray("CheckIn", week));
  EXPECT_EQ(Store::GetString("CheckIn"), "True|True|False|False|False|False|False");
  EXPECT_EQ(Store::GetBoolArray("CheckIn"), week);
  EXPECT_TRUE(Store::SetBoolArray("One", {false}));
  EXPECT_EQ(Store::GetString("One"), "False");

  // An empty list leaves whatever was there.
  EXPECT_FALSE(Store::SetBoolArray("CheckIn", {}));
  EXPECT_EQ(Store::GetBoolArray("CheckIn"), week);
  EXPECT_FALSE(Store::SetBoolArray("Never", {}));
  EXPECT_FALSE(Store::HasKey("Never"));
  EXPECT_TRUE(Store::GetBoolArray("Never").empty());
}

TEST_F(StoreTest, BoolArrayReadingIsForgivingButNeverFails) {
  // An unreadable item becomes false and keeps its place, so later flags do not shift. The empty
  // text counts as one empty item, and "True|" as two.
  struct Case {
    const char* text;
    std::vector<bool> flags;
    bool warns;
  } cases[] = {
      {"true|FALSE| True ", {true, false, true}, false},
      {"True|maybe|True", {true, false, true}, true},
      {"", {false}, true},
      {"True|", {true, false}, true},
  };
  for (const Case& c : cases) {
    Log::StartCapture();
    Store::SetString("Flags", c.text);
    EXPECT_EQ(Store::GetBoolArray("Flags"), c.flags) << c.text;
    EXPECT_EQ(Log::CapturedContains(LogLevel::Warning, "not True or False"), c.warns) << c.text;
    Log::StopCapture();
  }
}

// Restores an environment variable when the test ends.
struct EnvGuard {
  std::string name;
  std::optional<std::string> old;
  explicit EnvGuard(const char* n) : name(n) {
    // Copies the text, because a later setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv(n)) old = v;
  }
  ~EnvGuard() {
    // A variable that was unset goes back to unset rather than to an empty text.
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
  // Both guards must exist before the first setenv, or they would save the test's values.
  EnvGuard home("HOME"), xdg("XDG_DATA_HOME");
  setenv("HOME", "/home/ana", 1);
  // An empty override counts as none. An empty or relative XDG_DATA_HOME is passed over, so
  // "relative/xdg" ends in the folder under HOME.
  struct Case {
    const char* xdg;  // null: unset
    std::optional<std::string> override;
    const char* expected;
  } cases[] = {
      {"/xdg", std::string("/tmp/saves"), "/tmp/saves"},
      {"/xdg", std::string(""), "/xdg/flintvale"},
      {"/xdg", std::nullopt, "/xdg/flintvale"},
      {"relative/xdg", std::nullopt, "/home/ana/.local/share/flintvale"},
      {"", std::nullopt, "/home/ana/.local/share/flintvale"},
      {nullptr, std::nullopt, "/home/ana/.local/share/flintvale"},
  };
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Resolve(c.override), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
