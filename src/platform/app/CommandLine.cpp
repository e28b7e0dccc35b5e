/*
 * Turns the program's words into AppOptions and refuses values and combinations that cannot run,
 * before anything starts. Parse declares the options on a CLI11 parser that writes straight into
 * the caller's struct; sizes, seeds and sweeps arrive as text and go through the helpers here, so
 * their errors use this program's wording. ValueAfterKey first rearranges the words, then come the
 * parser, the checks of single values, and the rules of each mode: simulate, save, store, a game
 * command, and last a scenario or window run. A failed parse may leave the options partly filled,
 * so the caller must stop when proceed is false.
 */
#include "platform/app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/ads/AdSettings.h"

namespace fv {
namespace {

// Sizes a phone or a desktop window can have; the layout is made for 3:4 to 9:20, and shapes
// beyond 1:3 give labels no room at all.
constexpr int kMinWindowPixels = 240;
constexpr int kMaxWindowPixels = 4096;
constexpr int kMaxAspect = 3;
// A year of game time: longer runs would only repeat the daily cycle.
constexpr double kMaxSimulatedHours = 24.0 * 365.0;
constexpr const char* kHelpHint = "run 'flintvale --help' to see the options";

// Splits at the first x and needs both halves to be whole numbers in range: "540x960" passes,
// "540x960x2" fails because "960x2" is not read to its end. "240x960" fails on shape, as 960 is
// more than 3 times 240. The sides are written even when the answer is false.
bool ParseSize(const std::string& text, int* w, int* h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int* out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() &&
           *out >= kMinWindowPixels && *out <= kMaxWindowPixels;
  };
  return number(std::string_view(text).substr(0, x), w) &&
         number(std::string_view(text).substr(x + 1), h) && *w <= *h * kMaxAspect &&
         *h <= *w * kMaxAspect;
}

bool ValidAdsMode(const std::string& mode) {
  return AdSettings::Parse(mode, true).has_value();
}

// A batch starts a process a run; more than this is a typo, not a plan.
constexpr size_t kMaxBatchRuns = 64;

// Empty parts are dropped, so "1,,4," gives 1 and 4, and a text of commas alone gives an empty
// list that callers must check for. After a trailing comma `start` equals the size, which substr
// still accepts.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) out.push_back(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The whole text must be digits: from_chars takes no minus sign for an unsigned type, stops at the
// first stray character, and reports a number too large for 64 bits.
bool ParseNumber(const std::string& text, uint64_t* out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// "1-5" or "1,4,9" (or both, "1-3,7").
bool ParseSeeds(const std::string& text, std::vector<uint64_t>* seeds) {
  for (const std::string& part : SplitList(text)) {
    const size_t dash = part.find('-');
    uint64_t first = 0, last = 0;
    if (dash == std::string::npos) {
      if (!ParseNumber(part, &first)) return false;
      last = first;
    } else if (!ParseNumber(part.substr(0, dash), &first) ||
               !ParseNumber(part.substr(dash + 1), &last) || last < first) {
      return false;
    }
    // Checked before the loop, so a huge range cannot fill the memory: "1-64" differs by 63 and
    // gives 64 seeds, "1-65" is refused. The total over all parts is checked at the end, and a
    // repeated seed counts each time.
    if (last - first >= kMaxBatchRuns) return false;
    for (uint64_t s = first; s <= last; ++s) seeds->push_back(s);
  }
  return !seeds->empty() && seeds->size() <= kMaxBatchRuns;
}

// Exit code 2 makes App::Run print the message to the error stream and stop. The text is one
// sentence part without a final stop, since the help hint follows it.
CommandLineResult Fail(const std::string& what) {
  return {false, 2, fmt::format("flintvale: {}; {}", what, kHelpHint)};
}

// `store set KEY VALUE`: the first word after the key that is none of our options is the
// value, even when it starts with "-" ("-inf", "-5x", "--"). The parser would take it for an
// option, so the key and the value are moved behind a "--", after which every word is a plain
// one; the options stay where they are.
std::vector<std::string> ValueAfterKey(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  static constexpr const char* kTakesValue[] = {"--data-dir", "--culture", "--size",
                                                "--seed",     "--ads",     "--script",
                                                "--scene",    "--clock",   "--shots"};
  static constexpr const char* kFlags[] = {
      "--text", "-h", "--help", "--headless", "--trace", "--list-objects", "--battery-saver"};
  auto is = [](const auto& list, const std::string& t) {
    return std::find(std::begin(list), std::end(list), t) != std::end(list);
  };
  // The index of the next word from `j` on that is not an option of ours (or its value).
  auto nextWord = [&](size_t j) {
    // An option that takes a value moves the index by two, which may pass the end of the words;
    // callers therefore compare the result with >= and not ==.
    while (j < args.size()) {
      if (is(kTakesValue, args[j]))
        j += 2;
      else if (is(kFlags, args[j]) || args[j].starts_with("--data-dir=") ||
               args[j].starts_with("--culture="))
        ++j;
      else
        break;
    }
    return j;
  };
  for (size_t s = 1; s + 1 < args.size(); ++s) {
    if (args[s] != "store" || args[s + 1] != "set") continue;
    const size_t key = nextWord(s + 2);
    // A missing key, one that starts with a dash, or a "--" the caller already wrote is left to
    // the parser, which reports or reads it by its own rules.
    if (key >= args.size() || args[key] == "--" || args[key].starts_with("-")) return args;
    const size_t value = nextWord(key + 1);
    // A value without a leading dash needs no help. Options between the key and the value have
    // been stepped over, so "set KEY --text -5" finds -5.
    if (value >= args.size() || !args[value].starts_with("-")) return args;
    const std::string k = args[key], v = args[value];
    // The value stands behind the key, so it is erased first; the other order would shift it and
    // make its index wrong.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(value));
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(key));
    // "store set KEY -5 --data-dir d" becomes "store set --data-dir d -- KEY -5". The pair goes to
    // the very end because every option must stay in front of the "--" to be read as one.
    args.insert(args.end(), {"--", k, v});
    return args;
  }
  return args;
}

}  // namespace

// Fills `f` with year, month, day, hour, minute and second. The fields are written as they are
// read, so they mean something only when the answer is true.
bool CommandLine::ParseClock(const std::string& text, int f[6]) {
  // Exactly YYYY-MM-DDTHH:MM:SS: a looser form would hide a typo in a scenario's start time.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return false;
  const int starts[6] = {0, 5, 8, 11, 14, 17};
  const int lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const char* b = text.data() + starts[i];
    auto [p, ec] = std::from_chars(b, b + lengths[i], f[i]);
    // Each field must use its full width: "9:" in a two-character field stops after one digit and
    // fails.
    if (ec != std::errc() || p != b + lengths[i]) return false;
  }
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (f[0] % 4 == 0 && f[0] % 100 != 0) || f[0] % 400 == 0;
  // The month is checked before the next line uses it as an index into kDays.
  if (f[1] < 1 || f[1] > 12 || f[2] < 1) return false;
  // The table allows 29 days in February, so other years are held to 28 here: 2028-02-29 passes,
  // 2026-02-29 and 2100-02-29 do not.
  if (f[2] > kDays[f[1] - 1] || (f[1] == 2 && !leap && f[2] > 28)) return false;
  return f[3] <= 23 && f[4] <= 59 && f[5] <= 59 && f[0] >= 1970 && f[0] <= kLatestClockYear;
}

CommandLineResult CommandLine::Parse(
    int argc, const char* const* argv, AppOptions& o,
    const std::vector<std::pair<std::string, std::string>>& gameCommands) {
  CLI::App app{"Flintvale, an idle stone-age village.", "flintvale"};
  app.set_help_flag("-h,--help", "Print this help and exit");

  // Kept as text so the checks after parsing can word their own errors and tell an option left out
  // from one that was given.
  std::string size, seedText;
  CLI::Option* dataDir =
      app.add_option("--data-dir", o.dataDir, "Folder of the saved game and the log")
          ->type_name("DIR");
  app.add_option("--culture", o.culture, "Culture for dates and numbers, e.g. en-US")
      ->type_name("NAME");
  app.add_option("--size", size, "Window size in pixels (default 540x960)")->type_name("WxH");
  app.add_option("--seed", seedText, "Seed of the random numbers")->type_name("N");
  app.add_option("--ads", o.ads, "Ad simulation: sim, off, skip or fail:N (default sim)")
      ->type_name("MODE");
  app.add_option("--content", o.contentDir,
                 "Content folder to read instead of the shipped one (a copy of content/)")
      ->type_name("DIR");
  app.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
  app.add_option("--script", o.script, "Scenario to play (with --headless)")->type_name("FILE");
  app.add_option("--scene", o.scene, "Scene to start in")->type_name("NAME");
  app.add_option("--clock", o.clock, "Wall clock at start, e.g. 2026-12-22T09:00:00")
      ->type_name("TIME");
  app.add_option("--shots", o.shots, "Folder for scenario screenshots")->type_name("DIR");
  app.add_flag("--list-objects", o.listObjects, "Print the scene's objects after its first frame");
  app.add_flag("--trace", o.trace, "Print \"line N done\" as each scenario line completes");
  app.add_flag("--battery-saver", o.batterySaver,
               "Draw at most 20 frames a second after 10 s without input");

  CLI::App* store = app.add_subcommand("store", "Read or change the saved game");
  // Exactly one of the four actions must follow, which is why get, set and delete can share
  // storeKey. Fallthrough hands options a subcommand does not know to its parent, so --data-dir
  // may also stand after the key.
  store->require_subcommand(1);
  store->fallthrough();
  CLI::App* dump = store->add_subcommand("dump", "Print every key as key<TAB>int|text<TAB>value");
  CLI::App* get = store->add_subcommand("get", "Print the value of KEY");
  get->add_option("KEY", o.storeKey, "Key")->required();
  CLI::App* set = store->add_subcommand("set", "Store VALUE under KEY (an integer when it is one)");
  set->add_option("KEY", o.storeKey, "Key")->required();
  set->add_option("VALUE", o.storeValue, "Value")->required();
  set->add_flag("--text", o.storeAsText, "Store VALUE as text even when it is a number");
  CLI::App* del = store->add_subcommand("delete", "Remove KEY");
  del->add_option("KEY", o.storeKey, "Key")->required();
  for (CLI::App* sub : {dump, get, set, del}) sub->fallthrough();
  std::vector<std::pair<CLI::App*, std::string>> games;
  for (const auto& [name, help] : gameCommands)
    games.emplace_back(app.add_subcommand(name, help)->fallthrough(), name);

  bool noPlots = false;
  CLI::App* simulate = app.add_subcommand(
      "simulate", "Let a bot play headless and write its progress a minute a row");
  simulate->add_option("--hours", o.simulateHours, "Game hours to play")
      ->required()
      ->type_name("H");
  simulate->add_option("--policy", o.simulatePolicy, "How the bot plays")->type_name("NAME");
  simulate
      ->add_option("--out", o.simulateOut, "Folder for the tables and plots (default simulation)")
      ->type_name("DIR");
  simulate->add_flag("--no-plots", noPlots, "Write the tables only");
  simulate
      ->add_option("--ad-rate", o.simulateAdRate,
                   "Share of offered advertisements the bot watches, 0 to 1 (default 1)")
      ->type_name("P");
  std::string seedsText, sweepText;
  simulate
      ->add_option("--seeds", seedsText,
                   "Several seeds, each a run of its own: a range 1-5 or a list 1,4,9")
      ->type_name("LIST");
  simulate
      ->add_option("--sweep", sweepText,
                   "One content value at several values, a run each: buildings.FarmHouse."
                   "growthMeat=40,60,80")
      ->type_name("KEY=V1,V2");
  simulate->add_option("--jobs", o.simulateJobs, "Runs played at once (default: nproc)")
      ->type_name("N");
  simulate->add_flag("--until-top", o.simulateUntilTop,
                     "Stop once every building stands at its top level");
  simulate->add_option("--label", o.simulateLabel, "Name of the run in plots and tables")
      ->type_name("TEXT");
  CLI::App* compare = simulate->add_subcommand(
      "compare", "The same policies and seeds on two content folders, side by side");
  compare->add_option("A", o.simulateCompare, "Two content folders")->expected(2)->required();
  compare->fallthrough();
  simulate->fallthrough();

  CLI::App* save = app.add_subcommand("save", "Carry the saved game as one file");
  save->require_subcommand(1);
  save->fallthrough();
  CLI::App* exportSave = save->add_subcommand("export", "Write every key to FILE");
  exportSave->add_option("FILE", o.saveFile, "File to write")->required();
  CLI::App* importSave =
      save->add_subcommand("import", "Replace the saved game by FILE (a backup is kept)");
  importSave->add_option("FILE", o.saveFile, "File to read")->required();
  for (CLI::App* sub : {exportSave, importSave}) sub->fallthrough();

  const std::vector<std::string> words = ValueAfterKey(argc, argv);
  // These point into `words`, which must stay alive and unchanged until the parse is done.
  std::vector<const char*> wordPointers;
  for (const std::string& w : words) wordPointers.push_back(w.c_str());
  // Both help exceptions derive from ParseError, so they are caught before it; otherwise asking
  // for help would end as an error with code 2. app.exit writes the help into the string streams
  // instead of the console.
  try {
    app.parse(static_cast<int>(wordPointers.size()), wordPointers.data());
  } catch (const CLI::CallForHelp& e) {
    std::ostringstream out, err;
    app.exit(e, out, err);
    return {false, 0, out.str()};
  } catch (const CLI::CallForAllHelp& e) {
    std::ostringstream out, err;
    app.exit(e, out, err);
    return {false, 0, out.str()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // The help hint is joined to the same line, so a closing line break has to go.
    if (!what.empty() && what.back() == '\n') what.pop_back();
    return Fail(what);
  }

  // An empty folder name is a mistake in a script, not a wish for the default folder.
  if (dataDir->count() > 0 && o.dataDir.empty())
    return Fail("--data-dir needs a folder; leave it out for the default one");
  if (!size.empty() && !ParseSize(size, &o.width, &o.height))
    return Fail(fmt::format(
        "--size {} is not WxH with sides from {} to {} pixels, neither more than {} times the "
        "other, e.g. 540x960",
        size, kMinWindowPixels, kMaxWindowPixels, kMaxAspect));
  o.sizeGiven = !size.empty();
  // Without --seed the option stays unset rather than 0, which lets a simulation put in its own
  // fixed seed; "--seed 0" counts as given.
  if (!seedText.empty()) {
    uint64_t seed = 0;
    auto [p, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
    if (ec != std::errc() || p != seedText.data() + seedText.size())
      return Fail(fmt::format("--seed {} is not a whole number of 0 or more", seedText));
    o.seed = seed;
  }
  if (!ValidAdsMode(o.ads))
    return Fail(fmt::format("--ads {} is not one of sim, off, skip, fail:N", o.ads));
  // The fields are thrown away: only the form is checked here, and the clock travels on as text.
  int clockFields[6];
  if (!o.clock.empty() && !ParseClock(o.clock, clockFields))
    return Fail(
        fmt::format("--clock {} is not a date and time from 1970 to {} like 2026-12-22T09:00:00",
                    o.clock, kLatestClockYear));

  if (dump->parsed()) o.storeAction = AppOptions::StoreAction::Dump;
  if (get->parsed()) o.storeAction = AppOptions::StoreAction::Get;
  if (set->parsed()) o.storeAction = AppOptions::StoreAction::Set;
  if (del->parsed()) o.storeAction = AppOptions::StoreAction::Delete;
  if (simulate->parsed()) {
    o.simulate = true;
    o.simulatePlots = !noPlots;
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(o.simulateHours > 0 && o.simulateHours <= kMaxSimulatedHours))
      return Fail(fmt::format("--hours {} is not a number of game hours above 0 and up to {}",
                              o.simulateHours, kMaxSimulatedHours));
    if (o.simulateOut.empty()) return Fail("--out needs a folder");
    if (!(o.simulateAdRate >= 0 && o.simulateAdRate <= 1))
      return Fail(fmt::format("--ad-rate {} is not a share from 0 to 1", o.simulateAdRate));
    if (!seedsText.empty() && !ParseSeeds(seedsText, &o.simulateSeeds))
      return Fail(
          fmt::format("--seeds {} is not a range like 1-5 or a list like 1,4,9 of at most {} seeds",
                      seedsText, kMaxBatchRuns));
    if (!seedsText.empty() && o.seed) return Fail("give --seed or --seeds, not both");
    // A comma means several policies, and the single field is cleared so that only the list
    // speaks. The names are checked later in SetUpSimulation, which knows the game's policies.
    if (o.simulatePolicy.find(',') != std::string::npos) {
      o.simulatePolicies = SplitList(o.simulatePolicy);
      o.simulatePolicy.clear();
    }
    if (!sweepText.empty()) {
      // The first "=" parts key from values: "a.b=40,60" gives key a.b with 40 and 60. A missing
      // key or nothing behind the sign is refused here, while "a.b=," gets past and is caught by
      // the empty list below.
      const size_t eq = sweepText.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 >= sweepText.size())
        return Fail(
            fmt::format("--sweep {} is not KEY=V1,V2,… like buildings.FarmHouse."
                        "growthMeat=40,60",
                        sweepText));
      o.simulateSweepKey = sweepText.substr(0, eq);
      o.simulateSweepValues = SplitList(sweepText.substr(eq + 1));
      if (o.simulateSweepValues.empty() || o.simulateSweepValues.size() > kMaxBatchRuns)
        return Fail(fmt::format("--sweep needs from 1 to {} values", kMaxBatchRuns));
    }
    if (!o.simulateSweepKey.empty() && !o.simulateCompare.empty())
      return Fail("give --sweep or compare, not both");
    if (o.simulateJobs < 0) return Fail("--jobs needs a number of runs of 1 or more");
    // The run owns its data folder and its clock, so two runs with one seed write the same rows.
    if (o.headless || !o.script.empty() || o.listObjects || !o.dataDir.empty() ||
        !o.scene.empty() || !o.shots.empty())
      return Fail(
          "simulate plays on a fresh data folder inside --out; give it only its own options, "
          "--seed, --clock, --culture, --ads and --content");
    // Leaves before the --headless rules at the end, because SetUpSimulation turns headless on by
    // itself.
    return {true, 0, {}};
  }
  if (exportSave->parsed()) o.saveAction = AppOptions::SaveAction::Export;
  if (importSave->parsed()) o.saveAction = AppOptions::SaveAction::Import;
  if (o.saveAction != AppOptions::SaveAction::None) {
    if (o.headless || !o.script.empty() || o.listObjects)
      return Fail("save commands take only --data-dir and --culture");
    return {true, 0, {}};
  }
  if (o.storeAction != AppOptions::StoreAction::None) {
    if (o.headless || !o.script.empty() || o.listObjects)
      return Fail("store commands take only --data-dir");
    return {true, 0, {}};
  }

  // App::Run looks this name up among the game's commands to run it.
  for (const auto& [sub, name] : games)
    if (sub->parsed()) o.gameCommand = name;
  if (!o.gameCommand.empty()) {
    if (o.headless || !o.script.empty() || o.listObjects || !o.shots.empty())
      return Fail(fmt::format("{} takes only --data-dir and --culture", o.gameCommand));
    return {true, 0, {}};
  }

  // Once this has passed, at most one of the two is set, so the next message can name the one that
  // lacks --headless.
  if (!o.script.empty() && o.listObjects) return Fail("give --script or --list-objects, not both");
  if ((!o.script.empty() || o.listObjects) && !o.headless)
    return Fail(fmt::format("{} needs --headless", o.listObjects ? "--list-objects" : "--script"));
  // With the check above, --headless now goes with exactly one of --script and --list-objects, and
  // neither comes without it.
  if (o.headless && o.script.empty() && !o.listObjects)
    return Fail("--headless needs --script FILE or --list-objects");
  if (!o.shots.empty() && o.script.empty()) return Fail("--shots only goes with --script");
  if (o.trace && o.script.empty()) return Fail("--trace only goes with --script");
  // A plain "flintvale" with no words passes every rule and ends here, to play in a window.
  return {true, 0, {}};
}

}  // namespace fv
