#include "scenes/ModuleList.h"

// One line a module: MODULE(Farm) stands for the module that `GameModule& FarmModule()` gives,
// defined in the module's own folder. A new module is its folder, its content and art, and a
// line here. The order is the order "Main" is built in: a module finds what the modules above
// it built (the village's areas, the main screen's buttons, the blessing the altar grants), and
// its panels stack over theirs.
#define FLINT_MODULES(MODULE)                                                               \
  MODULE(Village)     /* the five areas with their scenery, buildings, workers and signs */ \
  MODULE(MainScreen)  /* counters, panel buttons, navigation bar, curtains */               \
  MODULE(Economy)     /* the worker and building panels */                                  \
  MODULE(Blessing)    /* the blessing's icon and countdown */                               \
  MODULE(Altar)       /* the altar's fire and the sacrifice panel */                        \
  MODULE(Yard)        /* wood and stone storages, the fishing spot */                       \
  MODULE(Seeker)      /* the seed seeker's map and bag; under the reward list it fills */   \
  MODULE(CheckIn)     /* the check-in calendar; under the reward list too */                \
  MODULE(Tasks)       /* the daily tasks and the reward list display */                     \
  MODULE(Offline)     /* time away, the falling chest and its panel */                      \
  MODULE(Forecast)    /* "Next up" and its button over the panel buttons */                 \
  MODULE(DesktopKeys) /* digits to the areas, Escape to the topmost way out */              \
  MODULE(Farm)        /* the plots and the two plot panels */                               \
  MODULE(Inventory)   /* warehouse, statistics book, food choice */                         \
  MODULE(Cooking)     /* the pot and its recipe window, over every list that opens one */   \
  MODULE(Husbandry)   /* the pen, the animal choice and the hunting grounds */              \
  MODULE(Settings)    /* the settings panel */                                              \
  MODULE(Tips)        /* the floating tips, over every panel */                             \
  MODULE(WorldLabels) /* name plates under the buildings and workers */                     \
  MODULE(Tutorial)    /* the tutorial over everything; its steps aim at the controls above */

namespace flint {

#define FLINT_DECLARE(name) GameModule& name##Module();
FLINT_MODULES(FLINT_DECLARE)
#undef FLINT_DECLARE

const std::vector<GameModule*>& GameModuleList() {
#define FLINT_ENTRY(name) &name##Module(),
  static const std::vector<GameModule*> list = {FLINT_MODULES(FLINT_ENTRY)};
#undef FLINT_ENTRY
  return list;
}

}  // namespace flint
