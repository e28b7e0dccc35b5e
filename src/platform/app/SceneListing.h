#pragma once
// `--list-objects`: the loaded scenes as an indented tree, one object a line.

#include <iosfwd>

namespace fv {

class GameObject;

// Writes `name [tag] active|inactive Comp1,Comp2`, indented two spaces per depth; the
// persistent objects first, then the active scene.
class SceneListing {
 public:
  static void Write(std::ostream& out);
  static void WriteObject(std::ostream& out, const GameObject& object, int depth);
};

}  // namespace fv
