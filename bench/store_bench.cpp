// A store change against the alternative it replaced: rewriting one JSON file of every key,
// safely (temporary file, fsync, rename), on each change.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

void BM_RewriteWholeJsonFile(benchmark::State& state) {
  std::string folder = MakeFolder();
  fv::Json all = fv::Json::object();
  for (int i = 0; i < kKeys; ++i) all[KeyName(i)] = i;
  const std::string path = folder + "/store.json";
  // A sibling path keeps the rename within one filesystem, where it replaces the old file
  // atomically.
  const std::string temp = path + ".tmp";
  int n = 0;
  for (auto _ : state) {
    all[KeyName(n % kKeys)] = n;
    ++n;
    std::string text = all.dump();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as failure, and fsync must succeed before the rename exposes the new
    // content.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("cannot write the JSON file");
      break;
    }
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RewriteWholeJsonFile);

}  // namespace

BENCHMARK_MAIN();
