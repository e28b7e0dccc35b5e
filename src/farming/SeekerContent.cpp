/*
 * Fills the one shared set of seeker figures from its JSON file, with each check reported through
 * the reader.
 */
#include "farming/SeekerContent.h"

#include "foundation/ContentReader.h"

namespace flint {

SeekerContent& SeekerContent::Get() {
  static SeekerContent content;
  return content;
}

bool SeekerContent::Load(std::vector<std::string>& errors) {
  SeekerContent& c = Get();
  return ContentReader::Read("seeker.json", errors, [&](ContentReader& r) {
    const auto& root = r.root();
    c.needVitality = r.Int(root, "", "needVitality");
    // Testing ok() first keeps a field that failed to read from being reported a second time as
    // out of range.
    if (r.ok() && c.needVitality <= 0)
      r.Fail("needVitality", "must be above 0, or an expedition never ends");
    c.mapBackground = r.Text(root, "", "mapBackground");
    c.marker = r.Text(root, "", "marker");
    c.seedBag = r.Text(root, "", "seedBag");
    const std::vector<std::string> maps = r.TextList(root, "", "maps");
    if (r.ok() && maps.size() != kMapCount)
      r.Fail("maps", "needs one picture per map (Plain, Desert, Mountain)");
    // Pictures are stored by MapType value, so their order in the file matters; the second bound
    // protects the fixed array from a longer list.
    for (size_t i = 0; i < maps.size() && i < kMapCount; ++i) c.mapPictures[i] = maps[i];
  });
}

}  // namespace flint
