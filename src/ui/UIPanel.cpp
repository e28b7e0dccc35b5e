/*
 * Each scaling call kills the tween running on the window's object before starting its own, and
 * isOpen flips only when that tween completes. The at-once pair sets isOpen directly. The plain
 * pair never touches it.
 */
#include "ui/UIPanel.h"

#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace flint {
namespace {

void Play(const std::string& sound, float volume) {
  if (sound.empty()) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(sound, volume);
}

}  // namespace

// With testIsOpen set, a call during the shrink is refused, as isOpen is still true; one during
// the growth restarts it.
bool UIPanel::OpenScaling(const std::function<void()>& prepare, const OpenOptions& o) {
  if (o.testIsOpen && isOpen) return false;
  if (!win) return false;
  // Killed before the scale is reset, so a running close cannot hide the panel at its end.
  fv::Tween::Kill(win->gameObject());
  if (o.resetScale) win->SetLocalScale({0, 0, 0});
  Play(o.sound, o.volume);
  if (prepare) prepare();
  fv::Ref<UIPanel> self(this);
  fv::Tween::Scale(win, o.targetScale, kOpenSeconds)
      .SetEase(fv::Ease::OutBack)
      .SetUpdate(o.unscaled)
      .OnComplete([self] {
        if (self) self->isOpen = true;
      });
  gameObject()->SetActive(true);
  return true;
}

bool UIPanel::CloseScaling(bool hideAtEnd, const std::function<void()>& onClosed, bool unscaled,
                           bool testIsOpen) {
  if (testIsOpen && !isOpen) return false;
  if (!win) return false;
  Play("UnActive", 1.0f);
  fv::Tween::Kill(win->gameObject());
  fv::Ref<UIPanel> self(this);
  fv::Tween::Scale(win, 0.0f, kOpenSeconds)
      .SetEase(fv::Ease::InBack)
      .SetUpdate(unscaled)
      .OnComplete([self, hideAtEnd, onClosed] {
        if (!self) return;
        // State and hiding are settled before onClosed, so a callback that reopens the panel is
        // neither refused nor hidden again.
        self->isOpen = false;
        if (hideAtEnd) self->gameObject()->SetActive(false);
        if (onClosed) onClosed();
      });
  if (!hideAtEnd) gameObject()->SetActive(false);
  return true;
}

void UIPanel::OpenPlain(const std::string& sound, float volume) {
  Play(sound, volume);
  gameObject()->SetActive(true);
}

void UIPanel::ClosePlain() {
  Play("UnActive", 1.0f);
  gameObject()->SetActive(false);
}

void UIPanel::OpenAtOnce() {
  if (win) {
    fv::Tween::Kill(win->gameObject());
    win->SetLocalScale({1, 1, 1});
  }
  isOpen = true;
  gameObject()->SetActive(true);
}

void UIPanel::CloseAtOnce() {
  // A growth left running would set isOpen back to true when it completes.
  if (win) fv::Tween::Kill(win->gameObject());
  isOpen = false;
  gameObject()->SetActive(false);
}

}  // namespace flint
