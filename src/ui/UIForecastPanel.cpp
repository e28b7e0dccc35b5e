/*
 * Shows what is due in two stacked groups, what goes on while closed above what goes on while
 * playing, in a set of rows made beforehand. Active starts a repeating Refresh and UnActive
 * cancels it by the same name. Every Refresh walks y down from zero over headings, rows and gaps,
 * then sizes the window from where y ended.
 */
#include "ui/UIForecastPanel.h"

#include <algorithm>

#include "foundation/Forecast.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace flint {

void UIForecastPanel::Active() {
  if (!OpenScaling([this] { Refresh(); })) return;
  fv::Ref<UIForecastPanel> self(this);
  InvokeRepeating("Refresh", kRefreshSeconds, kRefreshSeconds, [self] {
    if (self) self->Refresh();
  });
}

void UIForecastPanel::UnActive() {
  if (CloseScaling(false)) CancelInvoke("Refresh");
}

void UIForecastPanel::Refresh() {
  const fv::DateTime now = fv::Clock::Now();
  const std::vector<ForecastLine> lines = Forecast::Upcoming(now);
  // What goes on only while playing always keeps its rows; what goes on while closed fills the
  // rest.
  const size_t playing = static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [](const ForecastLine& l) { return !l.whileClosed; }));
  // With 10 rows and 3 playing lines, 7 are left for the closed group. The comparison keeps the
  // unsigned subtraction from wrapping when playing lines outnumber the rows.
  const size_t closedRoom = rows.size() > playing ? rows.size() - playing : 0;
  float y = 0;
  size_t used = 0;
  for (int group = 0; group < 2; ++group) {
    const bool closed = group == 0;
    if (headings[group]) headings[group]->SetAnchoredPosition({0, y - kHeadingHeight / 2});
    y -= kHeadingHeight;
    bool any = false;
    for (const ForecastLine& line : lines) {
      if (line.whileClosed != closed || used >= rows.size()) continue;
      // The closed group is laid out first, so here `used` counts its rows alone.
      if (closed && used >= closedRoom) continue;
      const Row& row = rows[used++];
      row.rect->gameObject()->SetActive(true);
      row.rect->SetAnchoredPosition({0, y - kRowHeight / 2});
      row.icon->SetSprite(line.icon);
      row.caption->SetText(line.caption);
      row.when->SetText(Forecast::When(line, now));
      y -= kRowHeight;
      any = true;
    }
    if (nothing[group]) {
      nothing[group]->gameObject()->SetActive(!any);
      nothing[group]->SetAnchoredPosition({0, y - kRowHeight / 2});
      if (!any) y -= kRowHeight;
    }
    y -= kGroupGap;
  }
  // Rows filled by an earlier, longer list are hidden.
  for (size_t i = used; i < rows.size(); ++i) rows[i].rect->gameObject()->SetActive(false);
  if (auto* window = dynamic_cast<fv::RectTransform*>(win)) {
    // y is negative, so -y is the list's length: ten rows over two filled groups take 768, giving
    // a height of 978.
    const float height = std::clamp(kListTop - y + kListBottom, kLeastHeight, kMostHeight);
    window->SetSizeDelta({window->sizeDelta().x, height});
  }
}

}  // namespace flint
