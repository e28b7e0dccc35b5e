#pragma once
// Anything in the world that reacts to a tap.

namespace flint {

// Implemented by the components of tappable world objects (buildings, workers, plots, animals,
// the altar, signs, the guide's bubble). The click dispatch calls Selected() on the one on the
// tapped object.
class Selectable {
 public:
  virtual ~Selectable() = default;
  virtual void Selected() = 0;
};

}  // namespace flint
