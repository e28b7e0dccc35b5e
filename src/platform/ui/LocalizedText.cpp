#include "platform/ui/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Text.h"

namespace fv {

void LocalizedText::SetTranslationName(std::string name) {
  name_ = std::move(name);
  Refresh();
}

void LocalizedText::Refresh() {
  shownVersion_ = TranslationService::Version();
  if (name_.empty()) return;
  if (Text* text = gameObject()->GetComponent<Text>())
    text->SetText(TranslationService::Get(name_));
}

void LocalizedText::Update() {
  if (TranslationService::Version() != shownVersion_) Refresh();
}

}  // namespace fv
