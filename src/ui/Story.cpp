#include "ui/Story.h"

#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "ui/TutorialRecord.h"
#include "ui/UiStoryPanel.h"

namespace flint {

void Story::ShowStory() {
  gameObject()->SetActive(true);
  isCompleted = false;
  typingStarted_ = false;
  if (!storyImg) {
    StartTyping();
    return;
  }
  storyImg->gameObject()->SetActive(true);
  fv::Ref<Story> self(this);
  tween = fv::UITween::DOFade(storyImg, 1.0f, kFadeSeconds).OnComplete([self] {
    if (self) self->StartTyping();
  });
}

void Story::StartTyping() {
  if (typingStarted_) return;
  typingStarted_ = true;
  if (nextBtn) nextBtn->SetActive(true);
  if (!storyText) {
    isCompleted = true;
    return;
  }
  const auto index = static_cast<size_t>(Localization::currentLanguage);
  const std::string full = index < contentArray.size() ? contentArray[index] : std::string();
  fv::Ref<fv::Text> text(storyText);
  fv::Ref<Story> self(this);
  typing_ = fv::Tween::Text([text] { return text ? text->text() : std::string(); },
                            [text](std::string shown) {
                              if (text) text->SetText(std::move(shown));
                            },
                            full, kTypeSeconds)
                .SetTarget(storyText->gameObject())
                .OnComplete([self] {
                  if (self) self->isCompleted = true;
                });
}

void Story::Skip() {
  // Once the panel fades away, a late tap must neither turn a page nor start the hand-over twice.
  if (panel && panel->handingOver()) return;
  if (!isCompleted) {
    tween.Goto(kJumpSeconds);
    // A page without a running fade (already past it) starts typing here instead.
    StartTyping();
    // The whole text at once: the tap that follows turns the page, and never mid-sentence.
    typing_.Complete();
    if (nextBtn) nextBtn->SetActive(true);
    isCompleted = true;
    return;
  }
  gameObject()->SetActive(false);
  if (nextStory && nextStory != this) {
    nextStory->ShowStory();
    return;
  }
  if (panel) panel->ToLoading();
  TutorialRecord::StorySeen().Set(1);
}

}  // namespace flint
