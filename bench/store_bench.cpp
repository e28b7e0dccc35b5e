// A store change against the alternative it replaced: rewriting one JSON file of every key,
// safely (temporary file, fsync, rename), on each change. The budget (design.md): a change
// costs at most a tenth of a rewrite, measured interleaved in one run (BM_ChangeAgainstRewrite,
// ratio <= 0.1); the program exits 1 when it is over. Each run works in a folder of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGates.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/SqliteStore.h"

namespace {

// Both benchmarks fill a new temporary folder with the same kKeys integers before timing starts,
// then change one key per iteration in rotation, and delete the folder afterwards.
constexpr int kKeys = 300;

std::string MakeFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "fvbench-XXXXXX").string();
  // mkdtemp fills in the six X characters inside templ's own buffer, so the template must be a
  // writable string.
  return mkdtemp(templ.data());
}

std::string KeyName(int i) {
  return std::string("Key").append(std::to_string(i));
}

void BM_StoreChange(benchmark::State& state) {
  // This scope ends r before remove_all deletes the folder beneath it.
  std::string folder = MakeFolder();
  {
    fv::SqliteOpenResult r = fv::SqliteStore::Open(folder);
    if (!r) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    for (int i = 0; i < kKeys; ++i) r.store->SetInt(KeyName(i), i);
    int n = 0;
    for (auto _ : state) {
      // The index wraps while the value keeps growing: n = 300 writes 300 to Key0.
      r.store->SetInt(KeyName(n % kKeys), n);
      ++n;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreChange);

// Rewrites the whole file of `all` once, safely; false if the disk refused.
bool RewriteWholeFile(const fv::Json& all, const std::string& path) {
  const std::string temp = path + ".tmp";
  const std::string text = all.dump();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fsync(fd) == 0;
  ::close(fd);
  return written && std::rename(temp.c_str(), path.c_str()) == 0;
}

void BM_RewriteWholeJsonFile(benchmark::State& state) {
  std::string folder = MakeFolder();
  fv::Json all = fv::Json::object();
  for (int i = 0; i < kKeys; ++i) all[KeyName(i)] = i;
  const std::string path = folder + "/store.json";
  int n = 0;
  for (auto _ : state) {
    all[KeyName(n % kKeys)] = n;
    ++n;
    if (!RewriteWholeFile(all, path)) {
      state.SkipWithError("cannot write the JSON file");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RewriteWholeJsonFile);

// Both in turn, so the disk's moods hit them alike: the wall time of a change over that of a
// rewrite.
void BM_ChangeAgainstRewrite(benchmark::State& state) {
  std::string folder = MakeFolder();
  {
    fv::SqliteOpenResult r = fv::SqliteStore::Open(folder);
    if (!r) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    fv::Json all = fv::Json::object();
    for (int i = 0; i < kKeys; ++i) {
      r.store->SetInt(KeyName(i), i);
      all[KeyName(i)] = i;
    }
    const std::string path = folder + "/store.json";
    using Clock = std::chrono::steady_clock;
    Clock::duration change{}, rewrite{};
    int n = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      r.store->SetInt(KeyName(n % kKeys), n);
      const auto t1 = Clock::now();
      all[KeyName(n % kKeys)] = n;
      if (!RewriteWholeFile(all, path)) {
        state.SkipWithError("cannot write the JSON file");
        break;
      }
      change += t1 - t0;
      rewrite += Clock::now() - t1;
      ++n;
    }
    state.counters["ratio"] = std::chrono::duration<double>(change).count() /
                              std::chrono::duration<double>(rewrite).count();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChangeAgainstRewrite);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"ratio", 0.1}});
}
