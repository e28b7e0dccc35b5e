/*
 * Runs one set of typed tests against a memory store and an SQLite store, so a difference between
 * them fails under the name of the backend type. SetUp asks the backend for a store and starts log
 * capture, and each test then works only through the KeyValueStore interface. ParseInt32 is
 * checked apart from that, with a table and no store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

using namespace fv;

namespace {

// Both backends must behave the same: the game cannot tell which one it runs on.
struct MemoryBackend {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};
struct SqliteBackend {
  test::TempFolder folder;
  std::unique_ptr<KeyValueStore> Make() {
    SqliteOpenResult r = SqliteStore::Open(folder.path);
    EXPECT_TRUE(r) << r.error;
    // A member is not moved implicitly on return, and a unique_ptr cannot be copied, so the move
    // is spelled out.
    return std::move(r.store);
  }
};

template <class B>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = backend.Make();
    Log::StartCapture();
  }
  void TearDown() override { Log::StopCapture(); }
  // Declared before store, so it is destroyed after it: the database closes before TempFolder
  // removes the folder under it.
  B backend;
  std::unique_ptr<KeyValueStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, SettingOneKindReplacesTheOther) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  KeyValueStore& s = *this->store;
  s.SetInt("Meat", 5);
  s.SetString("Meat", "12");
  // Still a text: "12" must not silently turn back into an integer in the file.
  EXPECT_EQ(s.Get("Meat"), StoreValue(std::string("12")));
  s.SetInt("Meat", 7);
  EXPECT_EQ(s.Get("Meat"), StoreValue(int32_t{7}));
  EXPECT_EQ(s.Entries().size(), 1u);
}

TYPED_TEST(KeyValueStoreTest, TypedReadsAcrossKinds) {
  KeyValueStore& s = *this->store;
  s.SetInt("max", INT32_MAX);
  s.SetInt("min", INT32_MIN);
  s.SetString("numeric", "-42");
  s.SetString("word", "Wheat");
  s.SetString("huge", "99999999999");
  s.SetString("empty", "");

  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_EQ(s.GetString("min"), "-2147483648");
  EXPECT_EQ(s.GetInt("numeric", 3), -42);
  EXPECT_EQ(s.GetInt("absent", 3), 3);
  EXPECT_EQ(s.GetString("absent", "x"), "x");
  // A stored empty text is a value, so the default "x" is not used.
  EXPECT_EQ(s.GetString("empty", "x"), "");
  // Must come before the loop below, whose reads do warn. Up to here neither the absent key nor
  // the text "-42" may have logged anything.
  EXPECT_FALSE(Log::CapturedContains(LogLevel::Warning, "not an integer"));

  for (const char* key : {"word", "huge", "empty"}) {
    EXPECT_EQ(s.GetInt(key, 9), 9) << key;
  }
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "\"word\" holds the text \"Wheat\""));
}

TYPED_TEST(KeyValueStoreTest, DeleteAndListInKeyOrder) {
  KeyValueStore& s = *this->store;
  s.SetString("b", "two");
  s.SetInt("a", 1);
  s.SetInt("c", 3);
  s.DeleteKey("c");
  s.DeleteKey("never-there");
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_TRUE(s.HasKey("a"));
  // "b" was written before "a", so this order cannot come from insertion.
  std::vector<StoreEntry> expected = {{"a", int32_t{1}}, {"b", std::string("two")}};
  EXPECT_EQ(s.Entries(), expected);
  EXPECT_EQ(s.Entries()[1].Kind(), StoreKind::Text);
  s.DeleteAll();
  EXPECT_TRUE(s.Entries().empty());
  EXPECT_FALSE(s.HasKey("a"));
}

TEST(ParseInt32Test, AcceptsOnlyAWhole32BitNumber) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"+7", 7},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"+-3", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
}

}  // namespace
