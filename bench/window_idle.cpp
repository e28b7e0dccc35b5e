// What a village left alone costs in a real window: the whole process's CPU time, read from
// /proc (every thread: the game, the sound mixer, the ad network), over spans of real time
// played by the window's own loop, in each of the five areas, left alone and busy side by side.
// The village is a new game whose story and tutorial the simulator's bot has played by tapping
// the screen (see FreshVillage.h), with nothing set in the store.
//
// Each area is reached from the bar and then not touched: `idle` draws as the game draws,
// `saver` the same with the battery saver (its 10 s without input are over by then), and `busy`
// draws and presents every frame in full, which is what a village being played costs.
// Budgets (design.md), in every area at both sizes: idle <= 0.25 x busy, saver <= 0.15 x busy;
// the program exits 1 when one is over, 2 when the window or the village cannot be made.
//
// It needs a display; Xvfb gives one big enough for 1080x1920, and the dummy sound driver is
// used when none is set, so the mixer's work counts as it would on a phone:
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/release/bench/window_idle
// Each kind is played in --rounds rounds (default 3), in a different order each round, and the
// median of its rounds is taken, so a shared machine's drift and a neighbour's burst hit the
// three alike and no one span decides. Options: --seconds S (each span,
// default 10), --rounds N, --size WxH (only that size), --area NAME (only that area: altar, pen,
// farm, forest or yard).

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchGates.h"
#include "FreshVillage.h"
#include "platform/app/WindowDriver.h"
#include "platform/core/Redraw.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr double kIdleBudget = 0.25;
constexpr double kSaverBudget = 0.15;
constexpr double kDefaultSpanSeconds = 10.0;
constexpr int kDefaultRounds = 3;

// Seconds the whole process has run on a processor: each thread's time from its schedstat
// (nanoseconds), or the process's clock ticks where the kernel keeps no schedstat.
double ProcessCpuSeconds() {
  double total = 0;
  bool any = false;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(tasks)) {
      if (e->d_name[0] == '.') continue;
      const std::string path = std::string("/proc/self/task/") + e->d_name + "/schedstat";
      if (FILE* f = std::fopen(path.c_str(), "r")) {
        unsigned long long ns = 0;
        if (std::fscanf(f, "%llu", &ns) == 1) {
          total += static_cast<double>(ns) * 1e-9;
          any = true;
        }
        std::fclose(f);
      }
    }
    closedir(tasks);
  }
  if (any) return total;
  FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0;
  char buffer[1024] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  buffer[n] = 0;
  // Fields 14 and 15 (user and system ticks) follow the command name in parentheses.
  const char* p = std::strrchr(buffer, ')');
  unsigned long utime = 0, stime = 0;
  if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                        &stime) != 2)
    return 0;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Span {
  double cpuPercent = 0;  // of one core
  double drawnPerSecond = 0;
};

enum class Mode { Idle, Saver, Busy };

Span Play(Mode mode, double seconds) {
  fv::RenderSystem::SetSkipUnchanged(mode != Mode::Busy);
  fv::RenderSystem::SetBatterySaver(mode == Mode::Saver);
  const long drawnBefore = fv::RenderSystem::presentedFrames();
  const double cpuBefore = ProcessCpuSeconds();
  fv::WindowDriver::RunFor(seconds);
  return {(ProcessCpuSeconds() - cpuBefore) / seconds * 100,
          static_cast<double>(fv::RenderSystem::presentedFrames() - drawnBefore) / seconds};
}

// The span of median CPU (the lower middle one of an even count).
Span Median(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.cpuPercent < b.cpuPercent; });
  return spans[(spans.size() - 1) / 2];
}

struct Row {
  std::string size;
  const char* area;
  Span idle, saver, busy;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = kDefaultSpanSeconds;
  int rounds = kDefaultRounds;
  std::vector<std::pair<int, int>> sizes = {{540, 960}, {1080, 1920}};
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int w = 0, h = 0;
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &w, &h) == 2) {
      sizes = {{w, h}};
    } else if (arg == "--area" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: window_idle [--seconds S] [--rounds N] [--size WxH] [--area NAME]\n");
      return 2;
    }
  }
  if (seconds <= 0) seconds = kDefaultSpanSeconds;
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::vector<Row> rows;
  for (const auto& [w, h] : sizes) {
    std::fprintf(stderr, "window_idle: %dx%d, a new game's tutorial played by the bot\n", w, h);
    bench::FreshVillage village(bench::OwnFolder("village"), w, h, false);
    if (!village.ok()) {
      std::fprintf(stderr, "window_idle: %s\n", village.error().c_str());
      return 2;
    }
    for (int area = 0; area < bench::kAreaCount; ++area) {
      if (!only.empty() && only != bench::kAreas[area].name) continue;
      if (!village.GoTo(area)) {
        std::fprintf(stderr, "window_idle: %s\n", village.error().c_str());
        return 2;
      }
      fv::Redraw::Mark();
      Row row{std::to_string(w) + "x" + std::to_string(h), bench::kAreas[area].name, {}, {}, {}};
      std::vector<Span> played[3];
      for (int round = 0; round < rounds; ++round)
        for (int k = 0; k < 3; ++k) {
          const int m = (round + k) % 3;
          if (static_cast<Mode>(m) == Mode::Saver) {
            // The saver starts after its ten seconds without input, made up when the spans
            // before were shorter.
            fv::RenderSystem::SetBatterySaver(true);
            for (int wait = 0; wait < 200 && !fv::RenderSystem::saving(); ++wait)
              fv::WindowDriver::RunFor(0.1);
          }
          played[m].push_back(Play(static_cast<Mode>(m), seconds));
        }
      row.idle = Median(played[0]);
      row.saver = Median(played[1]);
      row.busy = Median(played[2]);
      std::fprintf(stderr, "window_idle: %s %s done\n", row.size.c_str(), row.area);
      rows.push_back(row);
    }
  }

  std::printf("%-10s %-7s %9s %9s %9s %10s %11s %8s %8s %8s\n", "size", "area", "idle%", "saver%",
              "busy%", "idle/busy", "saver/busy", "drawn/s", "saver/s", "busy/s");
  bool over = false;
  for (const Row& r : rows) {
    const double idleRatio = r.busy.cpuPercent > 0 ? r.idle.cpuPercent / r.busy.cpuPercent : 0;
    const double saverRatio = r.busy.cpuPercent > 0 ? r.saver.cpuPercent / r.busy.cpuPercent : 0;
    const bool bad = idleRatio > kIdleBudget || saverRatio > kSaverBudget;
    over = over || bad;
    std::printf("%-10s %-7s %9.2f %9.2f %9.2f %10.3f %11.3f %8.1f %8.1f %8.1f%s\n", r.size.c_str(),
                r.area, r.idle.cpuPercent, r.saver.cpuPercent, r.busy.cpuPercent, idleRatio,
                saverRatio, r.idle.drawnPerSecond, r.saver.drawnPerSecond, r.busy.drawnPerSecond,
                bad ? "  OVER BUDGET" : "");
  }
  std::printf("budgets: idle/busy <= %.2f, saver/busy <= %.2f; CPU in %% of one core over %.0f s\n",
              kIdleBudget, kSaverBudget, seconds);
  return over ? 1 : 0;
}
