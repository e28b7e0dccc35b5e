/*
 * Looks up a translation name, with or without arguments, and writes the result to the Text on the
 * same object. The setters and Update all go through Refresh, which records the service version it
 * has handled.
 */
#include "platform/ui/LocalizedText.h"

#include <fmt/args.h>

#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Text.h"

namespace fv {

void LocalizedText::SetTranslationName(std::string name) {
  name_ = std::move(name);
  Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> args, std::string fallback) {
  args_ = std::move(args);
  fallback_ = std::move(fallback);
  Refresh();
}

void LocalizedText::Refresh() {
  // Recorded before the early returns, so an empty name or absent Text is not retried every frame.
  shownVersion_ = TranslationService::Version();
  if (name_.empty()) return;
  Text* text = gameObject()->GetComponent<Text>();
  if (!text) return;
  if (args_.empty()) {
    text->SetText(TranslationService::Get(name_));
    return;
  }
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& a : args_) store.push_back(a);
  text->SetText(TranslationService::VFormat(name_, fallback_, store));
}

void LocalizedText::Update() {
  if (TranslationService::Version() != shownVersion_) Refresh();
}

}  // namespace fv
