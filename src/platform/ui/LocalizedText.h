#pragma once
// Shows the current language's text of a translation name on the Text beside it.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fv {

class Text;

// Keeps the sibling Text showing TranslationService::Get(name). It refreshes when the name
// is set, when it becomes active and when the service's version moves (a language change),
// and otherwise costs one integer comparison a frame.
class LocalizedText : public Component {
 public:
  const char* TypeName() const override { return "LocalizedText"; }

  const std::string& translationName() const { return name_; }
  void SetTranslationName(std::string name);
  // For a pattern with numbers in it ("Lv.{0}"): the values filled in, and the pattern used
  // when the tables lack the name.
  void SetArguments(std::vector<std::string> args, std::string fallback);
  // Shows the current text now.
  void Refresh();

  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  std::string name_;
  std::vector<std::string> args_;
  std::string fallback_;
  int shownVersion_ = -1;
};

}  // namespace fv
