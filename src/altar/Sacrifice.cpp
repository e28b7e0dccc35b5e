#include "altar/Sacrifice.h"

#include <algorithm>

#include "altar/AltarRecord.h"
#include "economy/Dictionary.h"
#include "platform/core/Log.h"
#include "platform/time/Random.h"

namespace flint {
namespace {

// In ResourcesType order, so a drawn index names its resource.
constexpr const char* kResources[] = {Dictionary::Meat, Dictionary::Stone, Dictionary::Wood};

}  // namespace

Sacrifice Sacrifice::Draw() {
  const int kind = fv::Random::Range(0, 3);
  // The cast below drops the fraction, so a factor of 2.347 asks for 234 and 1.0 gives the
  // smallest demand, 100.
  const float factor = fv::Random::Range(1.0f, 3.0f);
  // A draw of exactly 3 would ask 300, which the range allows; nothing rounds past it.
  const int amount = std::min(static_cast<int>(factor * 100), kMaxCount);
  return Sacrifice(kResources[kind], amount);
}

bool Sacrifice::IsValid() const {
  bool known = false;
  for (const char* r : kResources) known = known || needItem == r;
  return known && count >= kMinCount && count <= kMaxCount;
}

std::optional<Sacrifice> Sacrifice::Load() {
  const fv::StoredRecord<Sacrifice> offering = AltarRecord::Offering();
  if (!offering.Has()) return std::nullopt;
  std::optional<Sacrifice> stored = offering.Read();
  if (!stored || !stored->IsValid()) {
    fv::Log::Warn("stored RandomSacrifice \"{}\" is no demand the altar makes; drawing a new one",
                  fv::Log::Excerpt(offering.Text()));
    return std::nullopt;
  }
  return stored;
}

void Sacrifice::SaveData() const {
  AltarRecord::Offering().Write(*this);
}

void Sacrifice::Delete() {
  AltarRecord::Offering().Delete();
}

}  // namespace flint
