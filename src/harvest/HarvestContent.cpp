/*
 * Fills the one shared HarvestContent from fishing.json, field by field, and reports faults
 * through the reader into errors.
 */
#include "harvest/HarvestContent.h"

#include "economy/EconomyContent.h"
#include "foundation/ContentReader.h"
#include "harvest/UIFishPanel.h"

namespace flint {

HarvestContent& HarvestContent::Get() {
  static HarvestContent content;
  return content;
}

bool HarvestContent::Load(std::vector<std::string>& errors) {
  HarvestContent& c = Get();
  // Starts again from the defaults, so a second load keeps nothing of the first.
  c = HarvestContent();
  return ContentReader::Read("fishing.json", errors, [&](ContentReader& r) {
    const auto& root = r.root();
    c.worker = r.Text(root, "", "worker");
    // The r.ok() here and below keeps a value that could not be read from being judged as well.
    if (r.ok() && !EconomyContent::Get().Worker(c.worker))
      r.Fail("worker", "'" + c.worker + "' is none of the workers in workers.json");
    c.needVitality = r.Int(root, "", "needVitality");
    // Zero and kStartVitality itself are both refused.
    if (r.ok() && (c.needVitality <= 0 || c.needVitality >= UIFishPanel::kStartVitality))
      r.Fail("needVitality", "must lie in 1.." + std::to_string(UIFishPanel::kStartVitality - 1) +
                                 ": a game that may start must afford its first strike");
    c.fishSpeed = r.Float(root, "", "fishSpeed");
    if (r.ok() && c.fishSpeed <= 0) r.Fail("fishSpeed", "must be above 0, or no fish ever arrives");
    c.fishLooks = r.TextList(root, "", "fishLooks");
    if (r.ok() && c.fishLooks.empty()) r.Fail("fishLooks", "needs at least one kind of fish");
    c.fishIcon = r.Text(root, "", "fishIcon");
  });
}

}  // namespace flint
