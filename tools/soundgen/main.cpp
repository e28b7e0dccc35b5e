// flintvale_soundgen: renders every clip of the sound file to WAV for the game to load.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "SoundBank.h"

int main(int argc, char** argv) {
  CLI::App app{"Renders Flintvale's sound effects and music from their parameters."};
  std::string input, output, stamp;
  app.add_option("--input", input, "the sound file (content/audio/sounds.json)")->required();
  app.add_option("--output", output, "the folder for <clip>.wav files")->required();
  app.add_option("--stamp", stamp, "a file touched after success, for the build");
  // The macro returns from main for --help or a bad command line, so both required paths are set
  // below.
  CLI11_PARSE(app, argc, argv);

  fv::soundgen::SoundBank bank;
  bank.LoadFile(input);
  bank.WriteAll(output);
  // Errors are looked at only after both calls, so WriteAll runs even if loading reported some.
  for (const std::string& error : bank.errors()) std::cerr << error << "\n";
  if (!bank.errors().empty()) return 1;
  // Reached only without errors, so a failed run leaves an old stamp untouched.
  if (!stamp.empty()) std::ofstream(stamp) << bank.clips().size() << " clips\n";
  std::cout << "wrote " << bank.clips().size() << " clips to " << output << "\n";
  return 0;
}
