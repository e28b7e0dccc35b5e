#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two orders chosen in two files soon collide, and on a tie the sprite made later draws on top,
// which moves with the build order: every drawing order of the game is named in the one list.
TEST(DrawLayersTest, NoGameFileChoosesADrawingOrderOfItsOwn) {
  const fs::path src = fs::current_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << "run from the repository root";
  const std::regex own(R"(constexpr\s+int\s+\w*Order\s*=\s*-?\d)");
  const std::regex literal(R"(SetSortingOrder\(\s*-?\d)");
  int read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    if (*rel.begin() == "platform" || rel.filename() == "DrawLayers.h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, own) || std::regex_search(line, literal))
        ADD_FAILURE() << rel.string() << ":" << n << ": " << line
                      << "\n  name the order in DrawLayers.h and use it from there";
    ++read;
  }
  EXPECT_GT(read, 100) << "the game's sources were not found";
}

}  // namespace
