/*
 * Answers a tap on the guide by turning to the next hint and growing its speech bubble from
 * nothing. When the growth ends, a delayed call named HideBubble puts the bubble away.
 */
#include "ui/GuideTip.h"

#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LocalizedText.h"
#include "ui/TutorialRecord.h"

namespace flint {

void GuideTip::Selected() {
  // "Guide" is stored the moment the tutorial completes.
  if (!TutorialRecord::Completed().Has() || contentList.empty() || !contentText) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("GuideNPC", 1.0f);
  // Wraps at the end: with three hints, index 1 leads to 2 and 2 back to 0; a single hint stays at
  // 0.
  contIndex = contIndex + 1 >= static_cast<int>(contentList.size()) ? 0 : contIndex + 1;
  contentText->SetTranslationName(contentList[static_cast<size_t>(contIndex)]);
  fv::Transform* bubble = contentText->transform()->parent();
  if (!bubble) return;
  // A tap during the growth would otherwise leave two tweens scaling one bubble.
  fv::Tween::Kill(bubble->gameObject());
  bubble->SetLocalScale({0, 0, 0});
  bubble->gameObject()->SetActive(true);
  fv::Ref<GuideTip> self(this);
  fv::Ref<fv::Transform> shown(bubble);
  fv::Tween::Scale(bubble, kBubbleScale, kBubbleSeconds)
      .SetTarget(bubble->gameObject())
      .OnComplete([self, shown] {
        // A hide still pending from an earlier tap is kept, not restarted or doubled.
        if (!self || self->IsInvoking("HideBubble")) return;
        self->Invoke("HideBubble", kShownSeconds, [shown] {
          if (shown) shown->gameObject()->SetActive(false);
        });
      });
}

}  // namespace flint
