#pragma once
// Anything in the world that reacts to a tap.

namespace flint {

// Implemented by the components of tappable world objects (buildings, workers, plots, signs,
// the guide's bubble). A tap on one reaches the module that owns its tag, which by default
// calls Selected() on the one on the tapped object.
class Selectable {
 public:
  virtual ~Selectable() = default;
  virtual void Selected() = 0;
};

}  // namespace flint
