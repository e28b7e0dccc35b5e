#pragma once
// The one seam through which a part of the game (the farm, the pen, the check-in, a mini-game)
// meets the rest: what it lays out in "Main", what content it reads, which world taps, ad
// purposes and openings it answers, what it adds to the forecast, which keys of the store it
// owns, and what it forgets on a reset. The game lists its modules
// once, in the registration list; the scene's assembly, the content check, the click dispatch,
// the ad routing and the reset walk that list instead of naming the modules.

#include <string>
#include <vector>

#include "foundation/Forecast.h"
#include "foundation/ModuleType.h"
#include "foundation/StoredKey.h"

namespace fv {
class GameObject;
}

namespace flint {

struct MainSceneContext;

class GameModule {
 public:
  virtual ~GameModule() = default;

  // A short name for logs and tests ("farm").
  virtual const char* Name() const = 0;

  // Reads and checks its files under content/; each fault is appended to `errors` as
  // "content/FILE: FIELD: problem". Runs before any scene is built, in registration order, so
  // a module may read the content of the modules listed before it.
  virtual void LoadContent(std::vector<std::string>& errors) { (void)errors; }

  // Lays out its part of "Main" and wires it to what the modules before it built. A partner it
  // cannot find is reported through Scene::ReportBuildFault. Modules build in registration
  // order, which is also the order their panels stack in (a later panel draws over an earlier).
  virtual void Build(MainSceneContext& ctx) { (void)ctx; }

  // The world-object tags whose taps it answers ("Ground"). A tag has one owner.
  virtual std::vector<std::string> Taps() const { return {}; }
  // A tap on `object`, whose tag is one of Taps(). By default the object's own Selectable
  // component answers, as buildings, workers and plots do.
  virtual void OnTap(const std::string& tag, fv::GameObject& object);

  // The purposes of rewarded advertisements it pays, by their names ("GroundUpgrade").
  virtual std::vector<std::string> AdPurposes() const { return {}; }
  // A watched advertisement for `purpose`, one of AdPurposes(), pays.
  virtual void OnAdRewarded(const std::string& purpose) { (void)purpose; }

  // The names by which the shell and other modules open what it owns: a panel ("CheckIn"), a
  // mini-game behind a sign. Callers name what they want opened and never the module.
  virtual std::vector<std::string> Opens() const { return {}; }
  // Opens `what`, one of Opens().
  virtual void Open(const std::string& what) { (void)what; }

  // A building serving `type` reached `level`; the module whose yield that building sets
  // follows it.
  virtual void OnBuildingUpgraded(ModuleType type, int level) {
    (void)type;
    (void)level;
  }

  // What it will have ready, and when: a line for each thing it tracks, answered from its
  // running state while the game runs and from its stored records while it does not, with its
  // own rules (growth times, caps, cool-downs); a thing ready now comes with 0 seconds.
  virtual void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const {
    (void)now;
    (void)out;
  }
  // What became ready after `since` and by `now`, for the welcome-back summary: a line per kind
  // of thing with how many, its caption the summary's sentence in the current language.
  virtual void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                           std::vector<ForecastLine>& out) const {
    (void)since;
    (void)now;
    (void)out;
  }

  // The keys it writes to the store, as its record declares them: no other module writes them,
  // and their names and forms never change, so saved games load as they are.
  virtual std::vector<StoredKey> Keys() const { return {}; }

  // Forgets what it keeps outside the scenes, so a restart or the next test starts as a fresh
  // process would.
  virtual void Reset() {}
};

}  // namespace flint
