#pragma once
// One page of the intro story: a picture that fades in, then its text typed out.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace fv {
class GameObject;
class Image;
class Text;
}  // namespace fv

namespace flint {

class UiStoryPanel;

// A page goes hidden → fading in → typing (its button shown) → completed → hidden. The first
// tap while it is not completed completes it, its whole text shown at once; the next one turns
// to the following page.
class Story : public fv::Component {
 public:
  const char* TypeName() const override { return "Story"; }

  static constexpr float kFadeSeconds = 1.5f;
  static constexpr float kTypeSeconds = 3.0f;
  // Where a tap jumps the fade to: past its end, so it ends at once.
  static constexpr float kJumpSeconds = 5.0f;
  static constexpr int kLanguageCount = 6;

  // Starts this page.
  void ShowStory();
  // Bound to the page and its button: completes the page, or turns to the next once completed.
  void Skip();

  fv::Image* storyImg = nullptr;                         // authored fully transparent
  fv::Text* storyText = nullptr;                         // authored empty
  std::array<std::string, kLanguageCount> contentArray;  // by LanguageType value
  fv::GameObject* nextBtn = nullptr;                     // authored hidden
  Story* nextStory = nullptr;                            // the last page refers to itself
  UiStoryPanel* panel = nullptr;  // hands over to the loading screen after the last page
  fv::TweenHandle tween;          // the picture's fade-in
  bool isCompleted = false;

 private:
  void StartTyping();
  bool typingStarted_ = false;
  fv::TweenHandle typing_;  // the text typing out
};

}  // namespace flint
