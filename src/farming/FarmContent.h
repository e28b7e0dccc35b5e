#pragma once
// The farm's authored content: the crop catalogue and the plot records.

#include <string>
#include <vector>

#include "farming/CropData.h"
#include "farming/GroundData.h"

namespace flint {

// Read once at start from content/crops.json and content/grounds.json; every fault names its
// file and field.
class FarmContent {
 public:
  // Reads both files; appends each fault and gives false when there was any. Needs the economy
  // content first, since every crop must have its product and seed items.
  static bool Load(std::vector<std::string>& errors);
  static FarmContent& Get();

  // The crop named `name`, or null.
  const CropData* FindCrop(const std::string& name) const;

  std::vector<CropData> crops;      // in CropType order
  std::vector<GroundData> grounds;  // one per plot, in plot order
};

}  // namespace flint
