#pragma once
// What the altar keeps in the store: when its rest after a ritual ends, and the offering it
// asks for now.

#include <vector>

#include "altar/Sacrifice.h"
#include "foundation/StoredKey.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/StoredRecord.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct AltarRecord {
  // Date-time text: when the altar may be used again.
  static fv::StoredText RestEnd() { return fv::StoredText("AltarTime"); }
  // Record text of Sacrifice; deleted once a ritual's result is given, and drawn anew after.
  static fv::StoredRecord<Sacrifice> Offering() { return {"RandomSacrifice", Sacrifice::Bounds()}; }

  static std::vector<StoredKey> Keys() {
    return {{RestEnd().key(), false},
            {Offering().key(), false, nullptr, [](const std::string& text) {
               return fv::CheckRecordText(text, Sacrifice::Bounds());
             }}};
  }
};

}  // namespace flint
