/*
 * Cuts the time left down to whole seconds, so 4.9 shows as 4 and 0.4 as 0.
 */
#include "foundation/CountdownLabel.h"

#include "foundation/Common.h"
#include "platform/ui/Text.h"

namespace flint {

void CountdownLabel::Show(fv::Text* text, float seconds) {
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  // A null text leaves shown_ unchanged, so the next call with a real one still writes.
  if (!text || whole == shown_) return;
  shown_ = whole;
  text->SetText(Common::DurationText(whole));
}

}  // namespace flint
