#include "ui/UiStoryPanel.h"

#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITween.h"
#include "ui/Story.h"
#include "ui/TutorialRecord.h"

namespace flint {

void UiStoryPanel::Start() {
  if (!TutorialRecord::Completed().Has()) WipeForNewGame();
  if (TutorialRecord::StorySeen().Has())
    ToLoading();
  else
    StoryAni();
}

void UiStoryPanel::StoryAni() {
  if (story) story->ShowStory();
}

bool UiStoryPanel::WipeForNewGame() {
  fv::KeyValueStore& store = fv::Store::Backend();
  // An empty store has nothing to lose, and copying it would replace the copy of the last
  // village that was wiped.
  if (store.Entries().empty()) return false;
  if (store.HasFile()) {
    std::string problem;
    if (!store.CopyBeside(kCopyBeforeNewGame, &problem)) {
      fv::Log::Error(
          "could not copy the store to {} before a new game ({}); keeping the saved game",
          kCopyBeforeNewGame, problem);
      return false;
    }
  }
  // Everything goes, the language choice and the sound switches too: a new game starts from
  // the device's language, as a first start does.
  fv::Store::DeleteAll();
  // The language was chosen from the store before it was wiped; the story must be told in the
  // language the new village will speak.
  Localization::UseStoredLanguage();
  fv::Log::Info("the tutorial was never completed: a new game starts (the old store is in {})",
                kCopyBeforeNewGame);
  return true;
}

void UiStoryPanel::ToLoading() {
  if (handingOver_) return;
  handingOver_ = true;
  fv::Ref<UiStoryPanel> self(this);
  auto done = [self] {
    if (!self) return;
    if (self->loading) self->loading->SetActive(true);
    self->gameObject()->SetActive(false);
  };
  if (!background) {
    done();
    return;
  }
  fv::UITween::DOFade(background, 0.0f, kFadeOutSeconds).OnComplete(done);
}

}  // namespace flint
