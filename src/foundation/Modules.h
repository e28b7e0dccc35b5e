#pragma once
// The game's modules as installed from the registration list, and who answers what: the click
// dispatch, the ad routing, the buildings and the shell ask here instead of calling up into a
// module they cannot see.

#include <map>
#include <string>
#include <vector>

#include "foundation/GameModule.h"

namespace fv {
class GameObject;
}

namespace flint {

class Modules {
 public:
  // Makes `modules` the game's modules, in registration order. A tag, purpose or opening that
  // two of them claim is an authoring fault: it is logged and the first keeps it.
  static void Install(std::vector<GameModule*> modules);
  // The installed modules, in registration order.
  static const std::vector<GameModule*>& All();

  // The module that answers taps on objects tagged `tag`, or null.
  static GameModule* TapOwner(const std::string& tag);
  // The module that pays advertisements watched for `purpose`, or null.
  static GameModule* AdOwner(const std::string& purpose);
  // The module that opens `what`, or null.
  static GameModule* OpenOwner(const std::string& what);

  // Hands a tap on `object` to the owner of its tag; false when no module answers the tag.
  static bool Tap(fv::GameObject& object);
  // Pays `purpose` through its owner; false when no module pays it.
  static bool AdRewarded(const std::string& purpose);
  // Opens `what` through its owner; false when no module opens it.
  static bool Open(const std::string& what);
  // Tells every module that a building serving `type` reached `level`.
  static void BuildingUpgraded(ModuleType type, int level);
  // Every module forgets what it keeps outside the scenes.
  static void ResetAll();

 private:
  struct Index {
    std::vector<GameModule*> all;
    std::map<std::string, GameModule*, std::less<>> taps, ads, opens;
  };
  static Index& index();
};

}  // namespace flint
