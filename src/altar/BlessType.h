#pragma once
// The four kinds of blessing, each favouring one kind of yield.

namespace flint {

// Stored as its integer value under "BuffType".
enum class BlessType { Fox = 0, Ape = 1, Eagle = 2, Bear = 3 };

// How many kinds there are; the picture list has one per kind.
inline constexpr int kBlessTypeCount = 4;

// The kind's name, which with "Buff" after it is the translation name of its title.
inline const char* ToString(BlessType type) {
  switch (type) {
    case BlessType::Fox:
      return "Fox";
    case BlessType::Ape:
      return "Ape";
    case BlessType::Eagle:
      return "Eagle";
    case BlessType::Bear:
      return "Bear";
  }
  return "Fox";
}

}  // namespace flint
