#pragma once
// The program: command line, start-up, then a window, a scenario or a listing.

namespace fv {

// Entry point of the flintvale executable. Scenes must be registered before Run.
class App {
 public:
  // Exit codes: 0 done, 1 a scenario command failed (or `store get` found nothing), 2 the
  // command line or the start-up was wrong (nothing was written).
  static int Run(int argc, const char* const* argv);
};

}  // namespace fv
