#pragma once
// What the check-in calendar keeps in the store: the first day of its cycle and which of its
// days have been paid.

#include <vector>

#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct CheckInRecord {
  // Short date text of the cycle's first day, in UTC.
  static fv::StoredText FirstDay() { return fv::StoredText("FirstDate"); }
  // Boolean list text: one flag a day of the calendar, true once the day was paid.
  static fv::StoredFlags PaidDays() { return fv::StoredFlags("CheckInArray"); }

  // Needs the content loaded: the calendar's length bounds the flags.
  static std::vector<StoredKey> Keys();
};

}  // namespace flint
