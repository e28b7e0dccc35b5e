#pragma once
// The intro story's pages, read from content/story.json.

#include <array>
#include <string>
#include <vector>

namespace flint {

// One page: its picture and its text in each of the six languages (by LanguageType value).
struct StoryPageDef {
  std::string picture;
  std::string text;  // the translation name the six texts come from
  std::array<std::string, 6> texts;
};

class StoryContent {
 public:
  static StoryContent& Get();
  // Reads story.json; the texts come from the translation tables, so they load first. A page
  // that lacks its text in any language is a fault.
  static bool Load(std::vector<std::string>& errors);

  std::vector<StoryPageDef> pages;
};

}  // namespace flint
