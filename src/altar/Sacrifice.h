#pragma once
// The altar's current demand: one base resource and how much of it.

#include <optional>
#include <string>

#include "platform/store/JsonUtil.h"

namespace flint {

// Stored under "RandomSacrifice" until a ritual takes it, so the altar asks the same thing across
// openings and restarts.
struct Sacrifice {
  std::string needItem;
  int count = 0;

  Sacrifice() = default;
  Sacrifice(std::string item, int amount) : needItem(std::move(item)), count(amount) {}
  bool operator==(const Sacrifice&) const = default;

  // The smallest and largest demand a draw gives.
  static constexpr int kMinCount = 100;
  static constexpr int kMaxCount = 300;

  // A fresh demand: any of the three base resources, 100 … 300 of it.
  static Sacrifice Draw();
  // The stored demand, or none when there is none or it is not one the altar could have drawn
  // (a hand-edited or damaged value would otherwise ask for nothing, or for something no counter
  // shows).
  static std::optional<Sacrifice> Load();
  void SaveData() const;
  static void Delete();
  // Whether the demand names a base resource and a count a draw can give.
  bool IsValid() const;
  // Its stored text: two flat members.
  static fv::RecordBounds Bounds() { return {4, 64, 16, 1}; }
};

FV_RECORD(Sacrifice, needItem, count)

}  // namespace flint
