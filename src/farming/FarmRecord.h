#pragma once
// What the farm keeps in the store: one record text of `GroundData` for each plot, under
// "GroundData" and the plot's place among the farm's plots, counted from 0.

#include <string>
#include <vector>

#include "farming/GroundData.h"
#include "foundation/StoredKey.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/StoredRecord.h"

namespace flint {

struct FarmRecord {
  static fv::StoredRecord<GroundData> Plot(int index) {
    return {std::string(kPlotKey) + std::to_string(index), GroundData::Bounds()};
  }

  static std::vector<StoredKey> Keys() {
    return {
        {std::string(kPlotKey) + "<plot>", false,
         [](const std::string& key) {
           if (!key.starts_with(kPlotKey)) return false;
           const std::string_view n = std::string_view(key).substr(kPlotKey.size());
           return !n.empty() && n.find_first_not_of("0123456789") == std::string_view::npos;
         },
         [](const std::string& text) { return fv::CheckRecordText(text, GroundData::Bounds()); }}};
  }

 private:
  static constexpr std::string_view kPlotKey = "GroundData";
};

}  // namespace flint
