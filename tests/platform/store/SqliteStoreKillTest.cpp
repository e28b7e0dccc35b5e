#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "TempFolder.h"
#include "platform/store/SqliteStore.h"

using namespace fv;

namespace {

constexpr int kKeys = 64;
// Values of later rounds are larger, and a multiple of kKeys, so value % kKeys names the key.
constexpr int kRoundStep = 10'000'000;
static_assert(kRoundStep % kKeys == 0);

// Built by append: GCC 12 misreports "literal" + std::string under -O3 as an overlap.
std::string Tagged(const char* tag, int n) {
  return std::string(tag).append(std::to_string(n));
}

// The child writes forever and reports each value once its set call has returned; it is killed
// without warning mid-loop. Every reported value (or a later one) must be in the file.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int round, int ackFd) {
  SqliteOpenResult r = SqliteStore::Open(folder);
  if (!r) _exit(3);
  for (int i = 0;; ++i) {
    int value = round * kRoundStep + i;
    std::string key = Tagged("k", i % kKeys);
    // Alternate the kind per pass, so replacing one kind by the other is covered too.
    if ((i / kKeys) % 2)
      r.store->SetString(key, Tagged("t", value));
    else
      r.store->SetInt(key, value);
    if (write(ackFd, &value, sizeof value) != sizeof value) _exit(4);
  }
}

TEST(SqliteStoreKillTest, EveryAcknowledgedChangeSurvivesSigkill) {
  test::TempFolder tmp;
  std::map<int, int> lastAcked;  // key index -> newest acknowledged value
  // Kill at different depths of the loop; later rounds also reopen a file left by a kill.
  for (int round = 0; round < 4; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(tmp.path, round, fds[1]);
    }
    close(fds[1]);
    const int killAfter = 300 + round * 900;
    int acks = 0, value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
      lastAcked[value % kKeys] = value;
      if (++acks == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself, status " << status;
    ASSERT_GE(acks, killAfter);
  }

  SqliteOpenResult r = SqliteStore::Open(tmp.path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(r.movedAside.empty());
  for (const auto& [index, acked] : lastAcked) {
    std::optional<StoreValue> v = r.store->Get(Tagged("k", index));
    ASSERT_TRUE(v) << "k" << index << " lost";
    int stored = std::holds_alternative<int32_t>(*v)
                     ? std::get<int32_t>(*v)
                     : std::stoi(std::get<std::string>(*v).substr(1));
    EXPECT_GE(stored, acked) << "k" << index;
    EXPECT_EQ(stored % kKeys, index);
  }
}

// The child makes actions of kKeys changes each, every change of action n holding n, and
// reports n once ApplyAll returned; it is killed without warning between or inside actions.
[[noreturn]] void ActUntilKilled(const std::string& folder, int ackFd) {
  SqliteOpenResult r = SqliteStore::Open(folder);
  if (!r) _exit(3);
  for (int n = 1;; ++n) {
    std::vector<StoreChange> action;
    for (int k = 0; k < kKeys; ++k) action.push_back({StoreChange::Kind::Set, Tagged("a", k), n});
    if (!r.store->ApplyAll(action).ok()) _exit(5);
    if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(SqliteStoreKillTest, AnActionIsFoundWholeOrNotAtAllAfterSigkill) {
  test::TempFolder tmp;
  int lastAcked = 0;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      ActUntilKilled(tmp.path, fds[1]);
    }
    close(fds[1]);
    const int killAfter = 20 + round * 37;
    int acks = 0, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n)
      if (++acks == killAfter) kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;

    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
    const int32_t first = r.store->GetInt("a0");
    for (int k = 1; k < kKeys; ++k)
      ASSERT_EQ(r.store->GetInt(Tagged("a", k)), first)
          << "round " << round << ": a" << k << " is from another action";
    // Each round starts counting from 1 again; the acknowledged action of this round is in.
    EXPECT_GE(first, n) << "round " << round;
    lastAcked = n;
  }
  EXPECT_GT(lastAcked, 0);
}

}  // namespace
