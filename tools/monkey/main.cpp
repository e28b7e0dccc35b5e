// flintvale_monkey: writes a scenario of random play over the objects of a scene listing.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>

#include "MonkeyScript.h"

// Turns a saved scene listing and the command line options into one scenario script. The options
// fill a MonkeyOptions directly, ReadListing turns the listing into objects, and Generate combines
// both into text for a file or standard output. Each input is checked before the output file is
// opened, so a bad listing or prelude leaves an earlier script untouched. Failures in these steps
// go to standard error and return 2, which keeps standard output free for the script.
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
  // Holds the path only; options.prelude receives the file's text further down.
  std::string prelude;
  app.add_option("--prelude", prelude,
                 "a scenario file whose lines open the round (the village it starts in)");
  // The delimiter splits one argument into several names: "Home,Shop" gives two entries.
  app.add_option("--favour", options.favoured,
                 "object names a player taps far more often (the navigation bar)")
      ->delimiter(',');
  app.add_option("--after-restart", options.afterRestart,
                 "an object tapped once it shows after each restart (a welcome-back panel)");
  app.add_option("--must-reach", options.mustReach,
                 "kinds of the game's reach tally the round must reach whole (areas)")
      ->delimiter(',');
  CLI11_PARSE(app, argc, argv);

  if (!prelude.empty()) {
    std::ifstream file(prelude);
    if (!file) {
      std::cerr << "flintvale_monkey: cannot read the prelude " << prelude << "\n";
      return 2;
    }
    // Stream buffer iterators keep spaces and newlines, so the scenario's line structure survives.
    options.prelude.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::ifstream in(listing);
  if (!in) {
    std::cerr << "flintvale_monkey: cannot read the listing " << listing << "\n";
    return 2;
  }
  const auto objects = fv::monkey::MonkeyScript::ReadListing(in);
  // ReadListing reports no errors of its own, so an empty result is the only sign of a wrong file.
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
  if (!out) {
    std::cerr << "flintvale_monkey: cannot write " << output << "\n";
    return 2;
  }
  return 0;
}
