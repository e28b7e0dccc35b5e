/*
 * Fills the one shared page list from story.json and, while reading, turns each page's translation
 * name into a text per language.
 */
#include "ui/StoryContent.h"

#include "foundation/ContentReader.h"
#include "foundation/Localization.h"
#include "platform/text/TranslationService.h"

namespace flint {

StoryContent& StoryContent::Get() {
  static StoryContent content;
  return content;
}

bool StoryContent::Load(std::vector<std::string>& errors) {
  StoryContent& c = Get();
  // The list is emptied before reading, so a repeated load replaces the pages instead of adding to
  // them.
  c.pages.clear();
  return ContentReader::Read("story.json", errors, [&](ContentReader& r) {
    const auto& list = r.Array(r.root(), "", "pages");
    if (list.empty()) r.Fail("pages", "the story needs at least one page");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "pages[" + std::to_string(i) + "]";
      StoryPageDef page;
      page.picture = r.Text(list[i], where, "picture");
      page.text = r.Text(list[i], where, "text");
      // The index is also the LanguageType value, so a text's slot here is the one Story looks up
      // by current language.
      for (size_t lang = 0; lang < page.texts.size(); ++lang) {
        const char* set = ToString(static_cast<LanguageType>(lang));
        page.texts[lang] = fv::TranslationService::GetIn(set, page.text);
        if (page.texts[lang].empty())
          r.Fail(where + ".text", "\"" + page.text + "\" has no text in text/" + set + ".json");
      }
      c.pages.push_back(std::move(page));
    }
  });
}

}  // namespace flint
