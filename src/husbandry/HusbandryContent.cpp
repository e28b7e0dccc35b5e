/*
 * Fills the single HusbandryContent from animals.json and checks it against the economy's items,
 * buildings and workers, which therefore have to be loaded first. Animals are read before the pen
 * and the hunt, because the runners are looked up among them. A failed check is reported with the
 * path of its field and reading goes on, so one pass can collect several mistakes.
 */
#include "husbandry/HusbandryContent.h"

#include <set>

#include "economy/EconomyContent.h"
#include "foundation/ContentReader.h"

namespace flint {
namespace {

const nlohmann::json& Object(ContentReader& r, const char* field) {
  // Static because a reference to it is returned; the caller then goes on reading from an empty
  // object.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  auto it = r.root().find(field);
  if (it == r.root().end() || !it->is_object()) {
    r.Fail(field, "expected an object");
    return kEmpty;
  }
  return *it;
}

void LoadAnimals(HusbandryContent& c, ContentReader& r) {
  const EconomyContent& economy = EconomyContent::Get();
  const auto& list = r.Array(r.root(), "", "animals");
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "animals[" + std::to_string(i) + "]";
    const auto& o = list[i];
    AnimalData d;
    d.name = r.Text(o, where, "name");
    d.animalName = r.Text(o, where, "animalName");
    d.minMeat = r.Int(o, where, "minMeat");
    d.maxMeat = r.Int(o, where, "maxMeat");
    d.growthTime = r.Float(o, where, "growthTime");
    d.harvestCount = r.Int(o, where, "harvestCount");
    d.walkSpeed = r.Float(o, where, "walkSpeed");
    d.penController = r.Text(o, where, "penController");
    d.running = r.Text(o, where, "running");
    d.minRunSpeed = r.Float(o, where, "minRunSpeed");
    d.maxRunSpeed = r.Float(o, where, "maxRunSpeed");
    d.tug = r.Text(o, where, "tug");
    d.minStruggleSpeed = r.Float(o, where, "minStruggleSpeed");
    d.maxStruggleSpeed = r.Float(o, where, "maxStruggleSpeed");
    // The set also serves the reverse check after the loop, which looks for Animal items that have
    // no entry here.
    if (!seen.insert(d.name).second) r.Fail(where + ".name", "\"" + d.name + "\" appears twice");
    const ItemData* item = economy.FindItem(d.name);
    if (!d.name.empty() && (!item || item->type != ItemType::Animal))
      r.Fail(where + ".name", "no Animal item \"" + d.name + "\" in items.json");
    // The random draw is [min, max): an empty range has no value to draw.
    if (d.minMeat < 0 || d.maxMeat <= d.minMeat)
      r.Fail(where + ".maxMeat", "must be above minMeat (>= 0)");
    // Animal::Init treats less than one second left as ready, so a shorter growth would be over as
    // soon as it was loaded.
    if (d.growthTime < 1) r.Fail(where + ".growthTime", "must be at least 1 second");
    if (d.harvestCount < 1) r.Fail(where + ".harvestCount", "must be at least 1");
    // At speed 0 the figure would never come within reach of its target, and so would never go
    // idle or pick another spot.
    if (d.walkSpeed <= 0) r.Fail(where + ".walkSpeed", "must be above 0");
    // Equal bounds are allowed here, unlike for meat, and give a fixed speed. A speed of 0 would
    // leave the runner standing at the right edge, never meeting the obstacle that takes it back.
    if (d.minRunSpeed <= 0 || d.maxRunSpeed < d.minRunSpeed)
      r.Fail(where + ".maxRunSpeed", "must be at least minRunSpeed (> 0)");
    // A struggle of 0 could never escape, so every tug would end in a catch.
    if (d.minStruggleSpeed <= 0 || d.maxStruggleSpeed < d.minStruggleSpeed)
      r.Fail(where + ".maxStruggleSpeed", "must be at least minStruggleSpeed (> 0)");
    // Added even when a check failed, so a runner naming this animal isn't reported as unknown as
    // well.
    c.animals.push_back(std::move(d));
  }
  // Every animal item must be placeable, or an item in stock would be a dead end.
  for (const auto& item : economy.items)
    if (item->type == ItemType::Animal && !seen.count(item->name()))
      r.Fail("animals", "the Animal item \"" + item->name() + "\" has no animal here");
}

void LoadPen(HusbandryContent& c, ContentReader& r) {
  const nlohmann::json& pen = Object(r, "pen");
  c.house = r.Text(pen, "pen", "house");
  c.minWalk = {r.Float(pen, "pen", "minWalkX"), r.Float(pen, "pen", "minWalkY")};
  c.maxWalk = {r.Float(pen, "pen", "maxWalkX"), r.Float(pen, "pen", "maxWalkY")};
  const BuildingData* house = EconomyContent::Get().Building(c.house);
  if (!c.house.empty() && !house) r.Fail("pen.house", "no building \"" + c.house + "\"");
  // Room for one animal at level 1, or the pen could never take its first animal.
  if (house && house->attrib + house->growthCount < 1)
    r.Fail("pen.house", "its attrib + growthCount must give room for an animal at level 1");
  // Equal corners fail too, since the rectangle needs some width and height. A mistake on either
  // axis is reported under maxWalkX.
  if (c.maxWalk.x <= c.minWalk.x || c.maxWalk.y <= c.minWalk.y)
    r.Fail("pen.maxWalkX", "the wander rectangle's max corner must lie above and right of min");

  const nlohmann::json& hunt = Object(r, "hunting");
  c.huntingWorker = r.Text(hunt, "hunting", "worker");
  if (!c.huntingWorker.empty() && !EconomyContent::Get().Worker(c.huntingWorker))
    r.Fail("hunting.worker", "no worker \"" + c.huntingWorker + "\" in workers.json");
  c.runners = r.TextList(hunt, "hunting", "runners");
  for (size_t i = 0; i < c.runners.size(); ++i)
    if (!c.Find(c.runners[i]))
      r.Fail("hunting.runners[" + std::to_string(i) + "]",
             "no animal \"" + c.runners[i] + "\" in this file");
  // HuntingGame's weights draw indices 0 to 3, and an index past the end of its list spawns
  // nothing.
  if (c.runners.size() < HusbandryContent::kRunnerKinds)
    r.Fail("hunting.runners",
           "the spawn weights need " + std::to_string(HusbandryContent::kRunnerKinds) + " animals");
}

}  // namespace

HusbandryContent& HusbandryContent::Get() {
  static HusbandryContent content;
  return content;
}

bool HusbandryContent::Load(std::vector<std::string>& errors) {
  HusbandryContent& c = Get();
  // Starts from empty, or a second Load would append the animals again. Pointers that Find gave
  // out earlier are invalid from here on.
  c = HusbandryContent();
  return ContentReader::Read("animals.json", errors, [&](ContentReader& r) {
    LoadAnimals(c, r);
    LoadPen(c, r);
  });
}

// Gives a pointer into the animals list, valid until the next Load, or null for an unknown name.
// If a name appears twice, the first entry wins.
const AnimalData* HusbandryContent::Find(const std::string& name) const {
  for (const AnimalData& a : animals)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace flint
