/*
 * Lists the calendar's two stored keys and gives the paid flags a check that returns a message
 * when the text holds more flags than the calendar has days.
 */
#include "rewards/CheckInRecord.h"

#include <fmt/format.h>

#include <algorithm>

#include "rewards/RewardsContent.h"

namespace flint {

std::vector<StoredKey> CheckInRecord::Keys() {
  return {
      {FirstDay().key(), false},
      {PaidDays().key(), false, nullptr, [](const std::string& text) -> std::optional<std::string> {
         const size_t days = RewardsContent::Get().dailyRewards.size();
         // Bars separate the flags, so two bars count as three flags, and empty text counts as
         // one.
         const size_t flags = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
         if (flags > days)
           return fmt::format("holds {} check-in days, and the calendar has {}", flags, days);
         return std::nullopt;
       }}};
}

}  // namespace flint
