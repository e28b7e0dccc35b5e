#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Game folder -> folder it includes -> the first file that does it.
using Edges = std::map<std::string, std::map<std::string, std::string>>;

// The game folders that build on one another; the engine, the assembly of scenes and the
// program are outside the layering.
Edges GameIncludes(const fs::path& src) {
  static const std::set<std::string> kOutside = {"platform", "scenes", "main"};
  const std::regex include(R"(^\s*#include\s+"([a-z]+)/)");
  Edges edges;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string folder = rel.begin()->string();
    if (kOutside.count(folder)) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string to = m[1];
      if (to == folder || kOutside.count(to)) continue;
      edges[folder].emplace(to, rel.string());
    }
  }
  return edges;
}

// A path of folders from `from` back to `to`, or empty.
std::vector<std::string> PathBack(const Edges& edges, const std::string& from,
                                  const std::string& to, std::set<std::string>& seen) {
  auto it = edges.find(from);
  if (it == edges.end()) return {};
  for (const auto& [next, file] : it->second) {
    if (next == to) return {from, next};
    if (!seen.insert(next).second) continue;
    std::vector<std::string> rest = PathBack(edges, next, to, seen);
    if (!rest.empty()) {
      rest.insert(rest.begin(), from);
      return rest;
    }
  }
  return {};
}

// A new module copies the includes it sees, so one cycle between folders would soon be many:
// every folder must only build on folders below it.
TEST(FolderLayersTest, NoGameFolderIncludesAFolderThatIncludesItBack) {
  const fs::path src = fs::current_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << "run from the repository root";
  const Edges edges = GameIncludes(src);
  ASSERT_FALSE(edges.empty());
  for (const auto& [folder, targets] : edges) {
    for (const auto& [to, file] : targets) {
      std::set<std::string> seen;
      const std::vector<std::string> back = PathBack(edges, to, folder, seen);
      if (back.empty()) continue;
      std::string cycle = folder;
      for (const std::string& f : back) cycle += " -> " + f;
      ADD_FAILURE()
          << "include cycle " << cycle << " (" << file << " includes " << to
          << "/); ask through a seam of the lower folder (the module registry, the event bus) or "
             "move the shared piece lower";
    }
  }
}

}  // namespace
