#pragma once
// One placed animal as the store keeps it.

#include <string>

#include "platform/store/JsonUtil.h"

namespace flint {

// Shared between the pen's list and the animal's scene object, so what the animal changes is
// what the next save writes.
struct LivestockInfo {
  // For reading stored text only; the game builds records through the three-argument form.
  LivestockInfo() = default;
  LivestockInfo(std::string animalName, std::string readyTime, int harvestsLeft)
      : name(std::move(animalName)),
        harvestTime(std::move(readyTime)),
        harvestCount(harvestsLeft) {}

  std::string name;         // the animal kind
  std::string harvestTime;  // date-time text of the next readiness
  int harvestCount = 0;     // harvests still to come
};

FV_RECORD(LivestockInfo, name, harvestTime, harvestCount)

// The stored list "Husbandry" of a pen with room for `room` animals: a name and a date-time
// text each, and no more animals than fit (a pen of unknown room is held to the general bound).
inline fv::RecordBounds LivestockListBounds(int room) {
  fv::RecordBounds b{fv::RecordBounds::Any().entries, 512, 128, 2};
  if (room > 0) b.entries = static_cast<size_t>(room);
  return b;
}

}  // namespace flint
