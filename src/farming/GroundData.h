#pragma once
// One farm plot's record: authored, then overwritten from the store.

#include <string>

#include "platform/store/JsonUtil.h"

namespace flint {

// The field order is the order of the members in the stored text, so it must not change.
struct GroundData {
  int index = 0;
  int level = 0;  // 0 locked, 1 .. 4 open
  std::string crop;
  int cropCount = 1;                        // grown figures shown
  std::string harvestTime = kNeverPlanted;  // when the current cycle is ready (date-time text)
  int harvestCount = 0;                     // harvests taken from the current planting
  int needLevel = 1;                        // farm building level that opens the plot
  int upgradePrice = 0;                     // meat for the first plot upgrade
  int upgradeGrowthPrice = 0;               // meat added per plot level

  // The ready time a plot that was never planted carries.
  static constexpr const char* kNeverPlanted = "2020/1/1";
  // Its stored text: nine flat members, with room for a few more another version may add.
  static fv::RecordBounds Bounds() { return {16, 512, 128, 1}; }
};

FV_RECORD(GroundData, index, level, crop, cropCount, harvestTime, harvestCount, needLevel,
          upgradePrice, upgradeGrowthPrice)

}  // namespace flint
