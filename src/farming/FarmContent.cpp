/*
 * Reads the crop catalogue and the plot records from JSON into one shared object, checking ranges,
 * order and the items each crop refers to. A faulty entry is reported and still added, so one load
 * can report several faults, and the result of Load tells whether the content is fit for use. The
 * item checks look into the economy content, which has to be loaded before.
 */
#include "farming/FarmContent.h"

#include <set>

#include "economy/EconomyContent.h"
#include "farming/CropType.h"
#include "foundation/ContentReader.h"

namespace flint {
namespace {

void LoadCrops(FarmContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "crops");
  const EconomyContent& economy = EconomyContent::Get();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "crops[" + std::to_string(i) + "]";
    const auto& o = list[i];
    CropData d;
    d.name = r.Text(o, where, "name");
    d.cropID = r.Int(o, where, "cropID");
    d.desc = r.Text(o, where, "desc");
    d.gameSprites = {r.Text(o, where, "seedling"), r.Text(o, where, "grown")};
    d.icon = r.Text(o, where, "icon");
    d.harvestTime = r.Int(o, where, "harvestTime");
    d.harvestCount = r.Int(o, where, "harvestCount");
    d.minCount = r.Int(o, where, "minCount");
    d.maxCount = r.Int(o, where, "maxCount");
    // Ties the place in the list to the CropType value: place 1 must be Corn, so crops[1] is
    // CropType::Corn. Places past the ninth are left to the count check below.
    if (i < kCropNames.size() && d.name != kCropNames[i])
      r.Fail(where + ".name", "expected \"" + std::string(kCropNames[i]) +
                                  "\" at this place (the crop kinds' order)");
    if (d.harvestTime < 1) r.Fail(where + ".harvestTime", "must be at least 1 second");
    if (d.harvestCount < 1) r.Fail(where + ".harvestCount", "must be at least 1");
    // Equal bounds pass. The upper bound is exclusive, so 1 and 4 stand for yields of 1 to 3.
    if (d.minCount < 0 || d.maxCount < d.minCount)
      r.Fail(where + ".maxCount", "must be at least minCount (>= 0)");
    // An empty name is not looked up. For Corn, both the items Corn and CornSeed must exist.
    if (!d.name.empty() && !economy.FindItem(d.name))
      r.Fail(where + ".name", "no product item \"" + d.name + "\" in items.json");
    if (!d.name.empty() && !economy.FindItem(d.name + "Seed"))
      r.Fail(where + ".name", "no seed item \"" + d.name + "Seed\" in items.json");
    c.crops.push_back(std::move(d));
  }
  // The order check sees only the entries present: eight crops in the right order would pass it,
  // and this catches the missing one.
  if (list.size() != kCropNames.size())
    r.Fail("crops", "expected " + std::to_string(kCropNames.size()) + " crops, found " +
                        std::to_string(list.size()));
}

void LoadGrounds(FarmContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "grounds");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "grounds[" + std::to_string(i) + "]";
    const auto& o = list[i];
    GroundData d;
    // The index comes from the place in the file, so moving a record gives it to another plot.
    d.index = static_cast<int>(i);
    d.cropCount = r.Int(o, where, "cropCount");
    d.needLevel = r.Int(o, where, "needLevel");
    d.upgradePrice = r.Int(o, where, "upgradePrice");
    d.upgradeGrowthPrice = r.Int(o, where, "upgradeGrowthPrice");
    if (d.needLevel < 1) r.Fail(where + ".needLevel", "must be at least 1");
    if (d.upgradePrice < 0 || d.upgradeGrowthPrice < 0)
      r.Fail(where + ".upgradePrice", "prices must not be negative");
    c.grounds.push_back(d);
  }
  if (list.empty()) r.Fail("grounds", "the farm needs at least one plot");
}

}  // namespace

FarmContent& FarmContent::Get() {
  static FarmContent content;
  return content;
}

bool FarmContent::Load(std::vector<std::string>& errors) {
  FarmContent& c = Get();
  // Starts from empty lists, so a second load does not append to the first. Pointers that FindCrop
  // gave out earlier are no longer valid after this.
  c = FarmContent();
  // The list may already hold faults from other content, so only new ones count against this load.
  const size_t before = errors.size();
  ContentReader::Read("crops.json", errors, [&](ContentReader& r) { LoadCrops(c, r); });
  ContentReader::Read("grounds.json", errors, [&](ContentReader& r) { LoadGrounds(c, r); });
  return errors.size() == before;
}

// An exact match, searched from the front. The pointer leads into `crops`, so it holds only while
// that list is unchanged.
const CropData* FarmContent::FindCrop(const std::string& name) const {
  for (const CropData& crop : crops)
    if (crop.name == name) return &crop;
  return nullptr;
}

}  // namespace flint
