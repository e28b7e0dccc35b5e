#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/SaveFile.h"
#include "platform/time/Culture.h"

using namespace fv;

namespace {

// A file whose checksum matches keys of any shape, as only someone writing one by hand makes:
// FNV-1a over the keys' text, the file's own rule.
std::string Forged(const nlohmann::json& keys) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : keys.dump()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return nlohmann::json{{"format", "flintvale-save"},
                        {"version", 1},
                        {"culture", "en-US"},
                        {"checksum", fmt::format("{:016x}", h)},
                        {"keys", keys}}
      .dump();
}

// Reading back what was written gives the same keys of the same kinds; any change to the keys,
// another format or another version is refused with a message and a kind of fault that say
// which, and a file of any shape is refused without a crash.
TEST(SaveFileTest, ReadsBackWhatItWroteAndRefusesAnythingElse) {
  SaveFile file;
  file.culture = "pt-BR";
  file.entries = {
      {"Code", std::string("007")}, {"Meat", int32_t{-12}}, {"Name", std::string("石")}};
  const std::string text = file.Write();
  std::string error;
  std::optional<SaveFile> back = SaveFile::Read(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->culture, "pt-BR");
  EXPECT_EQ(back->entries, file.entries);

  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  using Fault = SaveFile::Fault;
  struct Case {
    std::string text;
    const char* fragment;
    Fault fault;
  } cases[] = {
      {edited("-12", "5000"), "damaged", Fault::Damaged},
      {edited("\"Meat\"", "\"Wood\""), "damaged", Fault::Damaged},
      {text.substr(0, text.size() / 2), "not a saved game", Fault::Foreign},
      {"{\"format\":\"someone-else\"}", "not a saved game", Fault::Foreign},
      {"{\"format\":5}", "not a saved game", Fault::Foreign},
      {"[\"flintvale-save\"]", "not a saved game", Fault::Foreign},
      {edited("\"version\": 1", "\"version\": 7"), "version 7", Fault::Version},
      {"", "not a saved game", Fault::Foreign},
      {Forged({{{"type", "int"}, {"value", 1}}}), "not a key", Fault::Damaged},
      {Forged({{{"key", "Meat"}, {"type", "int"}, {"value", 18446744073709551615ull}}}),
       "not a key", Fault::Damaged},
      {Forged({{{"key", "Meat"}, {"type", "text"}}}), "not a key", Fault::Damaged},
  };
  for (const Case& c : cases) {
    error.clear();
    Fault fault = Fault::Foreign;
    EXPECT_FALSE(SaveFile::Read(c.text, &error, &fault)) << c.fragment;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(fault, c.fault) << c.fragment;
  }
}

// Dates written in one culture are read by the importing culture in its own forms: date-time
// texts, short dates, the date at the end of a task's key, and dates inside stored records,
// whose members keep their order. Other texts stay as they were.
TEST(SaveFileTest, DatesMoveToTheImportingCulture) {
  Culture::Set("en-US");
  SaveFile file;
  file.culture = "en-US";
  file.entries = {
      {"Offline", std::string("12/22/2026 9:05:03 AM")},
      {"FirstDate", std::string("12/22/2026")},
      {"FishTask12/22/2026", int32_t{3}},
      {"FishTaskData12/22/2026", std::string("{\"Progress\":1,\"Status\":0}")},
      {"GroundData0", std::string("{\"index\":0,\"harvestTime\":\"12/22/2026 9:05:03 AM\"}")},
      {"GroundData1", std::string("{\"index\":1,\"harvestTime\":\"2020/1/1\"}")},
      {"LanguageType", std::string("English")},
  };
  file.ConvertTo("pt-BR");
  EXPECT_EQ(file.culture, "pt-BR");
  const std::vector<StoreEntry> want = {
      {"Offline", std::string("22/12/2026 09:05:03")},
      {"FirstDate", std::string("22/12/2026")},
      {"FishTask22/12/2026", int32_t{3}},
      {"FishTaskData22/12/2026", std::string("{\"Progress\":1,\"Status\":0}")},
      {"GroundData0", std::string("{\"index\":0,\"harvestTime\":\"22/12/2026 09:05:03\"}")},
      {"GroundData1", std::string("{\"index\":1,\"harvestTime\":\"2020/1/1\"}")},
      {"LanguageType", std::string("English")},
  };
  EXPECT_EQ(file.entries, want);
  EXPECT_EQ(Culture::Name(), "en-US") << "the game's own culture is left as it was";
}

}  // namespace
