/*
 * Checks the translation service by loading folders of JSON tables, one file per language, then
 * choosing a language and looking up or formatting names. Most tests write their own small tables
 * through TableFolder, while two read the shipped content. The loaded tables and the current
 * language are shared by all callers and outlive a test, so each test loads its tables first and
 * sets a language before it looks anything up. Tests that expect a warning, or its absence, wrap
 * the calls in a log capture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TranslationService.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

// A throwaway folder of translation tables written by the test.
class TableFolder {
 public:
  TableFolder() {
    // The process id and the test's name keep parallel runs out of each other's folders.
    // current_test_info() is null outside a running test, so a TableFolder must be created inside
    // a test body.
    dir_ = fs::temp_directory_path() /
           ("fv_text_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier run with the same process id would add stale tables to
    // the load.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Also runs when a failed ASSERT returns early from the test.
  ~TableFolder() { fs::remove_all(dir_); }
  void Write(const std::string& file, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. The file's name without ".json" is the language name.
    std::ofstream(dir_ / file) << body;
  }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

TEST(TranslationService, ShippedTablesLoadAndAgree) {
  std::string error;
  ASSERT_TRUE(TranslationService::Load(Paths::Content() + "/text", &error)) << error;
  // The vectors are compared in order, so a new shipped language has to be added here at its
  // sorted place.
  EXPECT_EQ(TranslationService::Languages(),
            (std::vector<std::string>{"Arabic", "Chinese", "ChineseTraditional", "English",
                                      "Indonesia", "Portuguese"}));
  // Empty means that no name is present in one shipped table and absent from another in the way
  // OnlyEnglish is further down.
  EXPECT_TRUE(TranslationService::MissingNames().empty());
  TranslationService::SetCurrentLanguage("Portuguese");
  EXPECT_EQ(TranslationService::Get("Stone"), "Pedra");
  TranslationService::SetCurrentLanguage("ChineseTraditional");
  EXPECT_EQ(TranslationService::Get("Stone"), "石頭");
  // Changing the language also sets the renderer's flag for traditional Han characters. Both
  // directions are checked because a flag that was only ever set would stay on for "Chinese".
  EXPECT_TRUE(TextRenderer::hanTraditional());
  TranslationService::SetCurrentLanguage("Chinese");
  EXPECT_FALSE(TextRenderer::hanTraditional());
}

TEST(TranslationService, NumberPatternsReadInEveryLanguage) {
  ASSERT_TRUE(TranslationService::Load(Paths::Content() + "/text", nullptr));
  TranslationService::SetCurrentLanguage("English");
  EXPECT_EQ(TranslationService::Format("LevelN", "?", 3), "Level 3");
  // Seconds are padded to two digits and minutes are not, so 0 and 8 give "0m 08s".
  EXPECT_EQ(TranslationService::Format("MinutesSeconds", "?", 0, 8), "0m 08s");
  EXPECT_EQ(TranslationService::Format("LessSeconds", "?", 5), "- 5s");
  // Every table's pattern takes the numbers without falling back to English, and says more
  // than the bare numbers.
  for (const std::string& lang : TranslationService::Languages()) {
    TranslationService::SetCurrentLanguage(lang);
    Log::StartCapture();
    // The word "fallback" holds neither "7" nor "05", so a pattern that fell back would fail the
    // searches below.
    const std::string level = TranslationService::Format("LevelN", "fallback", 7);
    const std::string time = TranslationService::Format("MinutesSeconds", "fallback", 4, 5);
    EXPECT_NE(level.find('7'), std::string::npos) << lang;
    EXPECT_NE(time.find("05"), std::string::npos) << lang;
    EXPECT_NE(level, "7") << lang;
    EXPECT_FALSE(Log::CapturedContains(LogLevel::Warning, "does not parse")) << lang;
    Log::StopCapture();
  }
}

TEST(TranslationService, ABrokenPatternShowsTheFallback) {
  TableFolder f;
  // "LevelN" lacks its closing brace and cannot be parsed; "Plain" is valid but has no
  // placeholder.
  f.Write("Portuguese.json", R"({"LevelN": "Nível {0", "Plain": "Sem números"})");
  ASSERT_TRUE(TranslationService::Load(f.path(), nullptr));
  TranslationService::SetCurrentLanguage("Portuguese");
  Log::StartCapture();
  // The fallback is itself a pattern and gets the same arguments, so 2 still ends up in the text.
  // A name absent from the table takes the same way out.
  EXPECT_EQ(TranslationService::Format("LevelN", "Level {0}", 2), "Level 2");
  EXPECT_EQ(TranslationService::Format("Missing", "Level {0}", 2), "Level 2");
  // A pattern without placeholders is not an error, so the table's text wins over "x".
  EXPECT_EQ(TranslationService::Format("Plain", "x"), "Sem números");
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "does not parse"));
  Log::StopCapture();
}

TEST(TranslationService, SwitchesLanguageAndBumpsVersion) {
  TableFolder f;
  f.Write("English.json", R"({"Wood": "Wood"})");
  f.Write("Indonesia.json", R"({"Wood": "Kayu"})");
  ASSERT_TRUE(TranslationService::Load(f.path(), nullptr));
  TranslationService::SetCurrentLanguage("English");
  // Read after the first switch, so that only the change to Indonesia can raise it.
  const int before = TranslationService::Version();
  TranslationService::SetCurrentLanguage("Indonesia");
  EXPECT_GT(TranslationService::Version(), before);
  EXPECT_EQ(TranslationService::CurrentLanguage(), "Indonesia");
  EXPECT_EQ(TranslationService::Get("Wood"), "Kayu");
  EXPECT_TRUE(TranslationService::Has("Wood"));
}

TEST(TranslationService, MissingNameShowsTheNameAndLogsOnce) {
  TableFolder f;
  // The English text "x" differs from its name, which lets the checks below tell the shown name
  // from a borrowed English text.
  f.Write("English.json", R"({"Meat": "Meat", "OnlyEnglish": "x"})");
  f.Write("Arabic.json", R"({"Meat": "لحم"})");
  ASSERT_TRUE(TranslationService::Load(f.path(), nullptr));
  EXPECT_EQ(TranslationService::MissingNames(), std::vector<std::string>{"OnlyEnglish"});

  TranslationService::SetCurrentLanguage("Arabic");
  Log::StartCapture();
  // Has looks in the current language only; the entry in the English table does not count.
  EXPECT_FALSE(TranslationService::Has("OnlyEnglish"));
  EXPECT_EQ(TranslationService::Get("OnlyEnglish"), "OnlyEnglish");
  EXPECT_EQ(TranslationService::Get("OnlyEnglish"), "OnlyEnglish");
  int lines = 0;
  for (const auto& line : Log::Captured())
    if (line.text.find("OnlyEnglish") != std::string::npos) ++lines;
  Log::StopCapture();
  // One Has and two Get calls on the same missing name leave a single log line between them.
  EXPECT_EQ(lines, 1);
}

TEST(TranslationService, UnknownSetIsKeptAndShowsNames) {
  TableFolder f;
  f.Write("English.json", R"({"Meat": "Meat"})");
  ASSERT_TRUE(TranslationService::Load(f.path(), nullptr));
  TranslationService::SetCurrentLanguage("French");
  EXPECT_EQ(TranslationService::CurrentLanguage(), "French");
  // The English text is also "Meat", so this line alone cannot tell name from translation; Has
  // returning false shows that no table was used.
  EXPECT_EQ(TranslationService::Get("Meat"), "Meat");
  EXPECT_FALSE(TranslationService::Has("Meat"));
}

TEST(TranslationService, BadFilesAreNamedAndTheRestLoads) {
  TableFolder f;
  // One file has an entry that is not a string, the other is cut off in the middle of its JSON.
  f.Write("English.json", R"({"Meat": "Meat", "Count": 3})");
  f.Write("Arabic.json", R"({"Meat": )");
  std::string error;
  // Load returns false if anything was wrong, yet gathers both problems in one error text and
  // keeps what it could read. "Meat" survives even though it shares a file with the bad "Count".
  EXPECT_FALSE(TranslationService::Load(f.path(), &error));
  EXPECT_NE(error.find("Arabic.json"), std::string::npos) << error;
  EXPECT_NE(error.find("English.json: \"Count\""), std::string::npos) << error;
  TranslationService::SetCurrentLanguage("English");
  EXPECT_EQ(TranslationService::Get("Meat"), "Meat");
}

TEST(TranslationService, MissingFolderKeepsEarlierTables) {
  TableFolder f;
  // The exclamation mark makes the text differ from the name, so a lost table would show up as
  // plain "Meat".
  f.Write("English.json", R"({"Meat": "Meat!"})");
  ASSERT_TRUE(TranslationService::Load(f.path(), nullptr));
  std::string error;
  EXPECT_FALSE(TranslationService::Load(f.path() + "/nope", &error));
  EXPECT_NE(error.find("nope"), std::string::npos);
  TranslationService::SetCurrentLanguage("English");
  EXPECT_EQ(TranslationService::Get("Meat"), "Meat!");
}

}  // namespace
}  // namespace fv
