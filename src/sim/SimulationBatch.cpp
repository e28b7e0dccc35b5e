/*
 * Turns one set of options into many runs of the same program, each in a child process, and merges
 * what they leave on disk. Run builds groups (one for each compared folder or swept value, or a
 * single unnamed one), checks their content, and then crosses them with policies and seeds. A pool
 * keeps up to the job limit of children going and records their exit codes. The tables and plots
 * draw only on runs that exited with 0. The group's label ties it together: it names the folder,
 * travels to the child and selects the rows that go into a median.
 */
#include "sim/SimulationBatch.h"

#include <fcntl.h>
#include <fmt/format.h>
#ifndef FLINTVALE_WEB
#include <spawn.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Paths.h"
#include "scenes/GameContent.h"
#include "sim/Simulation.h"

// POSIX leaves this declaration to the program. It has to stay outside the namespace to name the C
// library's variable, which hands the children this process's environment.
extern char** environ;

namespace flint {
namespace {

namespace fs = std::filesystem;
using Row = std::map<std::string, std::string>;

// Keeps empty parts in the middle but yields none after a trailing separator: "a,,b" gives three
// parts, "a," gives one, and empty text gives none. Callers must not count on one part for each
// column.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) out.push_back(part);
  return out;
}

#ifndef FLINTVALE_WEB
// One run of the batch: its group (a content folder or a sweep value), policy and seed.
struct BatchRun {
  // Empty in a plain batch, which has one unnamed group; the run folder then sits directly in the
  // output folder.
  std::string label;
  std::string policy;
  uint64_t seed = 1;
  // Empty means that the child gets no --content option.
  std::string content;
  fs::path out;
  pid_t pid = 0;
  // Stays -1 until the run has ended, so a run that was never waited for counts as failed.
  int exitCode = -1;
};

// A group of runs on one content folder.
struct Group {
  std::string label;
  std::string content;
  // The swept value, for sweep.csv.
  std::string value;
};

// The runs the machine plays at once: --jobs, else nproc's answer, which honours
// OMP_NUM_THREADS as the project's scripts do.
int Jobs(const fv::AppOptions& o) {
  if (o.simulateJobs > 0) return o.simulateJobs;
  // atoi gives 0 for text that is not a number, so such a value falls through to the processor
  // count.
  if (const char* env = std::getenv("OMP_NUM_THREADS"); env && std::atoi(env) > 0)
    return std::atoi(env);
  // hardware_concurrency may answer 0 when it cannot tell; with no job allowed the pool in Run
  // would never start a run.
  return std::max(1u, std::thread::hardware_concurrency());
}

// A folder name that any file system takes: "buildings.FarmHouse.needMeat=40".
std::string SafeName(std::string text) {
  // The label also becomes a CSV cell, so replacing commas keeps the columns aligned. The cast to
  // unsigned char is needed because isalnum is undefined for negative values, which the bytes of
  // non-ASCII letters can be.
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '=' && c != '-' &&
        c != '_')
      c = '_';
  return text;
}

bool CheckContent(const Group& g, std::ostream& err) {
  // This moves the content folder for the whole process, not just for this check; Run sets it
  // again once every group has been checked.
  fv::Paths::SetContent(g.content);
  std::vector<std::string> errors;
  const bool ok = LoadGameContent(errors);
  if (!ok) {
    for (const std::string& e : errors) err << e << "\n";
    err << fmt::format("flintvale: the content of {} above is wrong; fix it and start again\n",
                       g.label.empty() ? fv::Paths::ContentName() : g.label);
  }
  return ok;
}

// Builds the command line for a single policy and seed. Plots are switched off in the child
// because the batch draws them once for all runs. An option that should reach the runs has to be
// added here, since children learn the batch's options only through these arguments.
std::vector<std::string> ChildArgs(const fv::AppOptions& o, const BatchRun& r) {
  std::vector<std::string> a = {"flintvale",
                                "simulate",
                                "--hours",
                                fmt::format("{}", o.simulateHours),
                                "--policy",
                                r.policy,
                                "--seed",
                                std::to_string(r.seed),
                                "--out",
                                r.out.string(),
                                "--no-plots",
                                "--clock",
                                o.clock,
                                "--culture",
                                o.culture,
                                "--ad-rate",
                                fmt::format("{}", o.simulateAdRate),
                                "--label",
                                r.label.empty() ? r.policy : r.label};
  if (!o.ads.empty()) a.insert(a.end(), {"--ads", o.ads});
  if (!r.content.empty()) a.insert(a.end(), {"--content", r.content});
  if (o.simulateUntilTop) a.push_back("--until-top");
  return a;
}

// Starts the run without waiting for it and stores its process id in the run, which Run later uses
// to match the child that ended.
bool Spawn(const fv::AppOptions& o, BatchRun& r) {
  std::error_code ec;
  fs::create_directories(r.out, ec);
  const std::string log = (r.out / "log.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // File actions happen in the order they are added: standard output is opened on the log first,
  // then standard error is pointed at the same place. Swapped, errors would go to the batch's own
  // output. O_TRUNC drops the log of an earlier batch.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> args = ChildArgs(o, r);
  // These pointers lead into the strings of args, so args must be complete before this loop and
  // must live until the spawn has returned.
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(s.data());
  // The argument list has to end in a null pointer; that is how its end is found.
  argv.push_back(nullptr);
  // The same program plays each run.
  const int failed = posix_spawn(&r.pid, "/proc/self/exe", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself, so 0 is success and errno is not consulted.
  return failed == 0;
}

// Pairs the header line with the one line of values below it. The split knows no quoting, so a
// cell must not hold a comma. An unreadable file gives an empty row.
Row ReadSummary(const fs::path& run) {
  std::ifstream in(run / "summary.csv");
  std::string header, values;
  std::getline(in, header);
  std::getline(in, values);
  Row row;
  const std::vector<std::string> keys = Split(header, ',');
  const std::vector<std::string> cells = Split(values, ',');
  // A line whose last cells are empty splits into fewer parts than the header, so the missing ones
  // are filled in as empty, which Median then counts as never reached.
  for (size_t i = 0; i < keys.size(); ++i) row[keys[i]] = i < cells.size() ? cells[i] : "";
  return row;
}

// The median of the runs' values; a run that never got there counts as later than all, so the
// median is empty when half the runs or more never got there.
std::string Median(const std::vector<std::string>& cells) {
  std::vector<double> values;
  for (const std::string& c : cells) {
    char* end = nullptr;
    const double v = std::strtod(c.c_str(), &end);
    // Only a cell that is a number from end to end counts; "12x" or an empty cell is treated as
    // missing.
    if (!c.empty() && end == c.c_str() + c.size()) values.push_back(v);
  }
  // The count includes missing cells. For "3", "", "1", "", "2" it is 5 and the sorted values are
  // 1, 2, 3, so the middle, index 2, is 3. With four cells and two values, index 2 lies past the
  // values and the answer is empty. With 1, 2, 4 and one missing, it is (2 + 4) / 2 = 3.
  const size_t n = cells.size();
  std::sort(values.begin(), values.end());
  // Missing ones sort after every value: a middle that falls among them is missing too.
  if (n == 0 || n / 2 >= values.size()) return "";
  const double mid = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return fmt::format("{:g}", mid);
}

// Summary columns that hold figures, in the order the runs wrote them.
std::vector<std::string> FigureColumns(const std::vector<std::pair<BatchRun*, Row>>& rows) {
  std::vector<std::string> columns;
  for (const auto& [run, row] : rows) {
    (void)run;
    // The header is read again from the file because a Row is a map sorted by key and has lost the
    // order of the columns.
    std::ifstream in(run->out / "summary.csv");
    std::string header;
    std::getline(in, header);
    for (const std::string& k : Split(header, ','))
      if (k != "policy" && k != "seed" && k != "label" && k != "content" &&
          std::find(columns.begin(), columns.end(), k) == columns.end())
        columns.push_back(k);
    // The first successful run decides the columns for all; every run is taken to write the same
    // header.
    break;
  }
  return columns;
}

void WriteTables(const fv::AppOptions& o, const std::vector<Group>& groups,
                 std::vector<BatchRun>& runs, const fs::path& out) {
  // The rows point into runs, so that vector must not grow or move while they are in use.
  std::vector<std::pair<BatchRun*, Row>> rows;
  for (BatchRun& r : runs)
    if (r.exitCode == 0) rows.emplace_back(&r, ReadSummary(r.out));
  // With no successful run there are no columns to write, and no table is created.
  if (rows.empty()) return;
  const std::vector<std::string> columns = FigureColumns(rows);

  // Every run, one row each.
  std::ofstream all(out / "summary.csv");
  all << "label,policy,seed";
  for (const std::string& c : columns) all << "," << c;
  all << "\n";
  for (const auto& [run, row] : rows) {
    all << run->label << "," << run->policy << "," << run->seed;
    for (const std::string& c : columns) all << "," << (row.count(c) ? row.at(c) : "");
    all << "\n";
  }

  // The median over the seeds of each group and policy.
  std::vector<std::string> policies;
  for (const BatchRun& r : runs)
    if (std::find(policies.begin(), policies.end(), r.policy) == policies.end())
      policies.push_back(r.policy);
  // Failed runs have no row and drop out of the median altogether, unlike a successful run with an
  // empty cell, which pulls the median later.
  auto median = [&](const std::string& label, const std::string& policy, const std::string& c) {
    std::vector<std::string> cells;
    for (const auto& [run, row] : rows)
      if (run->label == label && run->policy == policy)
        cells.push_back(row.count(c) ? row.at(c) : "");
    return Median(cells);
  };
  auto seedsOf = [&](const std::string& label, const std::string& policy) {
    int n = 0;
    // Each comparison adds 0 or 1, so this counts the successful runs behind a median.
    for (const auto& [run, row] : rows) n += run->label == label && run->policy == policy;
    return n;
  };

  if (!o.simulateSweepKey.empty()) {
    std::ofstream sweep(out / "sweep.csv");
    sweep << o.simulateSweepKey << ",policy,runs";
    for (const std::string& c : columns) sweep << "," << c;
    sweep << "\n";
    for (const Group& g : groups)
      for (const std::string& policy : policies) {
        // A value whose runs all failed still gets its line, with 0 runs and empty medians.
        sweep << g.value << "," << policy << "," << seedsOf(g.label, policy);
        for (const std::string& c : columns) sweep << "," << median(g.label, policy, c);
        sweep << "\n";
      }
  }
  if (groups.size() == 2 && !o.simulateCompare.empty()) {
    const Group& a = groups[0];
    const Group& b = groups[1];
    std::ofstream csv(out / "compare.csv");
    std::ofstream md(out / "compare.md");
    csv << "figure,policy," << a.label << "," << b.label << ",change\n";
    md << fmt::format("Median over {} seed(s); A = {}, B = {}.\n\n",
                      o.simulateSeeds.size() > 0 ? o.simulateSeeds.size() : 1, a.content,
                      b.content);
    md << "| Figure | Policy | A | B | B − A |\n|---|---|---|---|---|\n";
    for (const std::string& policy : policies)
      for (const std::string& c : columns) {
        if (c == "hours" || c == "adRate") continue;
        const std::string va = median(a.label, policy, c), vb = median(b.label, policy, c);
        // The change stays empty unless both sides have a median: 12 and 9.5 give -2.5, 12 and
        // nothing gives an empty CSV cell and a dash in the Markdown. It is taken from the printed
        // medians, which carry six significant digits.
        std::string change;
        if (!va.empty() && !vb.empty())
          change = fmt::format("{:g}",
                               std::strtod(vb.c_str(), nullptr) - std::strtod(va.c_str(), nullptr));
        csv << c << "," << policy << "," << va << "," << vb << "," << change << "\n";
        md << fmt::format("| {} | {} | {} | {} | {} |\n", c, policy, va.empty() ? "—" : va,
                          vb.empty() ? "—" : vb, change.empty() ? "—" : change);
      }
  }
}

#endif

}  // namespace

bool SimulationBatch::SetContentValue(const fs::path& folder, const std::string& key,
                                      const std::string& value, std::string* error) {
  const std::vector<std::string> parts = Split(key, '.');
  if (parts.size() < 2 ||
      std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) {
    *error =
        fmt::format("--sweep {}: a key is FILE.FIELD…, e.g. buildings.FarmHouse.needMeat", key);
    return false;
  }
  const fs::path file = folder / (parts[0] + ".json");
  std::ifstream in(file);
  if (!in) {
    *error = fmt::format("--sweep {}: there is no {}", key, file.string());
    return false;
  }
  // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested
  // below.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  in.close();
  if (root.is_discarded()) {
    *error = fmt::format("--sweep {}: {} is not valid JSON", key, file.string());
    return false;
  }
  nlohmann::json* node = &root;
  // The walk starts after the file name whether or not the list was skipped. For
  // "buildings.FarmHouse.needMeat" the root has no "FarmHouse", so the node moves into "buildings"
  // first; for the longer key the root does contain parts[1] and the loop takes that step itself.
  size_t i = 1;
  // The file's own list ("buildings" in buildings.json) may be left out of the key.
  if (node->is_object() && !node->contains(parts[1]) && node->contains(parts[0]))
    node = &(*node)[parts[0]];
  std::string walked = parts[0];
  for (; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (node->is_object()) {
      // A missing field is refused rather than added, so a mistyped key cannot create a field and
      // sweep nothing.
      if (!node->contains(part)) {
        *error = fmt::format("--sweep {}: {} has no field {}", key, walked, part);
        return false;
      }
      node = &(*node)[part];
    } else if (node->is_array()) {
      // In a list, a part made of digits is tried as an index from 0, so "2" is the third element.
      // If that finds nothing, the elements are searched by name and the first match wins.
      nlohmann::json* found = nullptr;
      if (!part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
          })) {
        const size_t index = std::stoul(part);
        if (index < node->size()) found = &(*node)[index];
      }
      for (auto& element : *node) {
        if (found) break;
        for (const char* name : {"object", "name", "type"})
          if (element.is_object() && element.contains(name) && element[name] == part)
            found = &element;
      }
      if (!found) {
        *error = fmt::format("--sweep {}: {} has no element {} (give its index or its name)", key,
                             walked, part);
        return false;
      }
      node = found;
    } else {
      *error = fmt::format("--sweep {}: {} is a value, not a record", key, walked);
      return false;
    }
    walked += "." + part;
  }
  // Only a single value may be replaced; putting a number in place of a record would throw away
  // everything below it.
  if (node->is_object() || node->is_array()) {
    *error = fmt::format("--sweep {}: {} is a record, not a value", key, walked);
    return false;
  }
  // An unquoted Meat does not parse and is stored as text, 40 becomes a number, and "40" with its
  // quotes stays a string.
  nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
  *node = v.is_discarded() ? nlohmann::json(value) : v;
  // Opening for writing empties the file, so this comes after every check on the key: a refused
  // key leaves the file as it was. The whole document is written back, with object keys in the
  // library's sorted order.
  std::ofstream outFile(file);
  outFile << root.dump(2) << "\n";
  if (!outFile) {
    *error = fmt::format("cannot write {}", file.string());
    return false;
  }
  return true;
}

int SimulationBatch::Run(const fv::AppOptions& o) {
#ifdef FLINTVALE_WEB
  // A browser page starts no programs.
  (void)o;
  std::cerr << "flintvale: a browser plays one run at a time\n";
  return 2;
#else
  const fs::path out = fs::absolute(o.simulateOut);
  const std::string base = o.contentDir.empty() ? fv::Paths::Content() : o.contentDir;
  std::vector<Group> groups;
  // A comparison takes precedence: when it is given, a sweep key is not looked at.
  if (!o.simulateCompare.empty()) {
    for (const std::string& folder : o.simulateCompare) {
      std::error_code ec;
      const fs::path abs = fs::absolute(folder, ec).lexically_normal();
      if (ec || !fs::is_directory(abs, ec)) {
        std::cerr << "flintvale: compare " << folder
                  << " is not a folder; give two copies of content/ to compare\n";
        return 2;
      }
      // A path ending in a slash has no file name, and two folders can share one, so a letter
      // steps in. For old/content and new/content the labels are "content" and "B". They must
      // differ because runs are stored and selected by label.
      std::string label = SafeName(abs.filename().string());
      if (label.empty() || (!groups.empty() && groups[0].label == label))
        label = groups.empty() ? "A" : "B";
      groups.push_back({label, abs.string(), ""});
    }
  } else if (!o.simulateSweepKey.empty()) {
    for (const std::string& value : o.simulateSweepValues) {
      const std::string label = SafeName(o.simulateSweepKey + "=" + value);
      const fs::path folder = out / "sweep" / label / "content";
      std::error_code ec;
      // Leftovers of an earlier batch have to go first, since a copy without an overwrite option
      // fails on files that already exist.
      fs::remove_all(folder, ec);
      fs::create_directories(folder.parent_path(), ec);
      fs::copy(base, folder, fs::copy_options::recursive, ec);
      // Each call sets the error code afresh, so this is the copy's result; a parent folder that
      // could not be made shows up here as a failed copy.
      if (ec) {
        std::cerr << fmt::format("flintvale: cannot copy {} to {}: {}\n", base, folder.string(),
                                 ec.message());
        return 2;
      }
      std::string why;
      // The edit is made in the copy, so the base content keeps its values for the next one.
      if (!SetContentValue(folder, o.simulateSweepKey, value, &why)) {
        std::cerr << "flintvale: " << why << "\n";
        return 2;
      }
      groups.push_back({label, folder.string(), value});
    }
  } else {
    groups.push_back({"", o.contentDir, ""});
  }
  // Every folder is checked before the first run starts, as a start checks the shipped one.
  for (const Group& g : groups) {
    // The check needs a real folder, but the group itself keeps its empty content so that its
    // children are started without --content.
    Group checked = g;
    if (checked.content.empty()) checked.content = base;
    if (!CheckContent(checked, std::cerr)) return 2;
  }
  fv::Paths::SetContent(o.contentDir);

  std::vector<std::string> policies = o.simulatePolicies;
  if (policies.empty()) policies.push_back(o.simulatePolicy);
  std::vector<uint64_t> seeds = o.simulateSeeds;
  if (seeds.empty()) seeds.push_back(o.seed.value_or(1));
  // Two groups, three policies and four seeds make 24 runs. The list is finished before the first
  // start because the pool keeps pointers to its elements.
  std::vector<BatchRun> runs;
  for (const Group& g : groups)
    for (const std::string& policy : policies)
      for (uint64_t seed : seeds) {
        BatchRun r;
        r.label = g.label;
        r.policy = policy;
        r.seed = seed;
        r.content = g.content;
        fs::path folder = out;
        if (!g.label.empty()) folder /= g.label;
        r.out = folder / fmt::format("{}-seed{}", policy, seed);
        runs.push_back(std::move(r));
      }

  const int jobs = Jobs(o);
  std::cerr << fmt::format("simulate: {} runs of {:g} h, {} at once, into {}\n", runs.size(),
                           o.simulateHours, jobs, out.string());
  size_t next = 0, done = 0;
  int running = 0;
  std::map<pid_t, BatchRun*> byPid;
  // Done counts both children that ended and runs that could not be started, so the loop ends even
  // if some never ran.
  while (done < runs.size()) {
    while (running < jobs && next < runs.size()) {
      BatchRun& r = runs[next++];
      if (!Spawn(o, r)) {
        // The code a shell reports for a command it could not run; being nonzero, it keeps the run
        // out of the tables.
        r.exitCode = 127;
        ++done;
        continue;
      }
      byPid[r.pid] = &r;
      ++running;
    }
    // No child is left to wait for when the last starts all failed; the loop condition then
    // decides whether to end.
    if (running == 0) continue;
    int status = 0;
    // Blocks until any child ends, whichever it is, which frees a place for the next start at once
    // rather than in the order of starting.
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = byPid.find(pid);
    if (it == byPid.end()) continue;
    BatchRun& r = *it->second;
    // A run ended by a signal gets 128 plus its number, as in a shell: signal 9 gives 137. It can
    // therefore never pass for a 0.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    --running;
    ++done;
    std::cerr << fmt::format("simulate: {}/{} {} {} seed {}{}\n", done, runs.size(),
                             r.label.empty() ? "" : r.label, r.policy, r.seed,
                             r.exitCode == 0 ? ""
                                             : fmt::format(" failed ({}): see {}", r.exitCode,
                                                           (r.out / "log.txt").string()));
  }

  // Written even when some runs failed, from those that succeeded; the return value below still
  // reports the failure.
  WriteTables(o, groups, runs, out);
  const bool allDone =
      std::all_of(runs.begin(), runs.end(), [](const BatchRun& r) { return r.exitCode == 0; });
  if (o.simulatePlots) {
    std::vector<fs::path> folders;
    for (const BatchRun& r : runs)
      if (r.exitCode == 0) folders.push_back(r.out);
    std::vector<std::string> extra;
    if (!o.simulateCompare.empty()) extra.push_back("--compare");
    if (!folders.empty()) Simulation::DrawPlots(folders, out, extra);
  }
  std::cerr << fmt::format("simulate: tables{} in {}\n", o.simulatePlots ? " and plots" : "",
                           out.string());
  return allDone ? 0 : 1;
#endif
}

}  // namespace flint
