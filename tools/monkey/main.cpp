// flintvale_monkey: writes a scenario of random play over the objects of a scene listing.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "MonkeyScript.h"

// Exit code 2 marks an unreadable listing, an empty one or a failed write. Messages go to standard
// error, so they cannot end up inside a script sent to standard output.
int main(int argc, char** argv) {
  CLI::App app{"Writes a Flintvale scenario of random taps, drags, waits and restarts."};
  fv::monkey::MonkeyOptions options;
  std::string listing, output;
  app.add_option("--seed", options.seed, "the same seed writes the same script")->required();
  app.add_option("--steps", options.steps, "random actions to write")->check(CLI::PositiveNumber);
  app.add_option("--scene", options.scene, "the scene the script plays");
  app.add_option("--canvas-width", options.canvasWidth, "canvas units across (1080 at 540x960)")
      ->check(CLI::PositiveNumber);
  app.add_option("--listing", listing, "the output of flintvale --headless --list-objects")
      ->required();
  app.add_option("--out", output, "the scenario file (standard output when not given)");
  // This macro returns from main itself on a bad option or on --help, so the code below runs only
  // with options that passed their checks.
  CLI11_PARSE(app, argc, argv);

  std::ifstream in(listing);
  if (!in) {
    std::cerr << "flintvale_monkey: cannot read the listing " << listing << "\n";
    return 2;
  }
  const auto objects = fv::monkey::MonkeyScript::ReadListing(in);
  // A file that opens may still not be a listing, so an empty result is refused before Generate is
  // asked to pick objects from it.
  if (objects.empty()) {
    std::cerr << "flintvale_monkey: " << listing << " lists no objects; is it a scene listing?\n";
    return 2;
  }
  const std::string script = fv::monkey::MonkeyScript::Generate(objects, options);
  if (output.empty()) {
    std::cout << script;
    return 0;
  }
  std::ofstream out(output);
  out << script;
  // Writing to a stream that failed to open leaves it failed, so this one test covers the open as
  // well as the write.
  if (!out) {
    std::cerr << "flintvale_monkey: cannot write " << output << "\n";
    return 2;
  }
  return 0;
}
