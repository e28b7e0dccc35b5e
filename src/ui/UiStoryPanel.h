#pragma once
// The intro story on a new game, then the hand-over to the loading screen.

#include <string>

#include "platform/core/Component.h"

namespace fv {
class GameObject;
class Image;
}  // namespace fv

namespace flint {

class Story;

// Starts a new game from nothing while the tutorial has never been completed, tells the story
// unless it was seen, and fades away to the loading screen.
class UiStoryPanel : public fv::Component {
 public:
  const char* TypeName() const override { return "UiStoryPanel"; }
  void Start() override;

  static constexpr float kFadeOutSeconds = 0.5f;
  // The copy of the store made before a new game wipes it, beside the store itself.
  static constexpr const char* kCopyBeforeNewGame = "store.before-new-game.sqlite";

  // Fades the panel out and shows the loading screen; once only.
  void ToLoading();
  // Starts the first page.
  void StoryAni();
  // Whether the panel is fading out (or gone), when the pages no longer take taps.
  bool handingOver() const { return handingOver_; }

  // Deletes every key for a new game, after copying the store beside itself. A store whose copy
  // fails is left as it is: the player replays the tutorial on their village rather than lose
  // it. The chosen language outlives the wipe, so the story and the village that follows speak
  // the language the player picked. Gives whether the store was wiped.
  static bool WipeForNewGame();

  fv::GameObject* loading = nullptr;  // the loading screen, shown when the story is done
  Story* story = nullptr;             // the first page
  fv::Image* background = nullptr;    // the panel's own picture, faded out at the hand-over

 private:
  bool handingOver_ = false;
};

}  // namespace flint
