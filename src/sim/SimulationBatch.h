#pragma once
// Several simulations at once, for a designer: the same run over seeds and policies, over the
// values of one content field (`--sweep`), or on two content folders side by side (`compare`).
// Each run is a process of its own on a data folder of its own; the batch gathers their tables.

#include <filesystem>
#include <string>

#include "platform/app/CommandLine.h"

namespace flint {

class SimulationBatch {
 public:
  // Checks every content folder first, then plays the runs, at most --jobs at once, and writes
  // summary.csv (a row a run), sweep.csv or compare.csv and the plots into --out. 0 done; 1 a run
  // failed (its log.txt says why); 2 a content folder or a sweep key was wrong.
  static int Run(const fv::AppOptions& options);

  // Sets the value a dotted path names in a content folder: the first part is the file
  // ("buildings" is buildings.json), then object keys, list indexes, or the name of a list's
  // element (its "object" or "name"); the file's own list may be left out, so
  // "buildings.FarmHouse.needMeat" and "buildings.buildings.FarmHouse.needMeat" are the same
  // field. `value` is read as JSON (40, 1.35, "Meat"), else taken as text. False with the reason.
  static bool SetContentValue(const std::filesystem::path& folder, const std::string& key,
                              const std::string& value, std::string* error);
};

}  // namespace flint
