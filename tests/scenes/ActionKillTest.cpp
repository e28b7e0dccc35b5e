// The game killed at every single write an action makes to the disk: each time, the store must
// hold the action wholly done or not at all. The offline collect, the altar's payment and a
// cooking portion each change several keys at once; half of one loses or doubles something.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "altar/Sacrifice.h"
#include "altar/UISacrificePanel.h"
#include "cooking/Formula.h"
#include "cooking/UICookingPanel.h"
#include "platform/core/Engine.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/UIOfflinePanel.h"
#include "support/KillingVfs.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::optional<fv::StoreValue>>;

struct Folder {
  fs::path path;
  Folder() {
    std::string t = (fs::temp_directory_path() / "fvkill-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// One action as a player makes it in a started village: what the store holds before the village
// starts, how to make the action, and the keys it changes (and nothing else changes them).
struct Action {
  const char* name;
  std::function<void(fv::KeyValueStore&)> prepare;
  std::function<void()> act;
  std::vector<std::string> keys;
};

// Runs `fn` inside a frame, as a tap's handler runs.
void InFrame(std::function<void()> fn) {
  bool done = false;
  fv::Engine::SetHook(fv::FramePhase::Input, "kill-test-action", [&] {
    if (!done) fn();
    done = true;
  });
  fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  fv::Engine::RemoveHook("kill-test-action");
}

Values Read(const fs::path& folder, const std::vector<std::string>& keys) {
  fv::SqliteOpenResult r = fv::SqliteStore::Open(folder.string());
  EXPECT_TRUE(r) << r.error;
  Values v;
  if (r)
    for (const std::string& k : keys) v[k] = r.store->Get(k);
  return v;
}

std::string Show(const Values& v) {
  std::string out;
  for (const auto& [k, value] : v) {
    out += k + "=";
    if (!value)
      out += "absent";
    else if (const int32_t* i = std::get_if<int32_t>(&*value))
      out += std::to_string(*i);
    else
      out += "\"" + std::get<std::string>(*value) + "\"";
    out += " ";
  }
  return out;
}

class ActionKillTest : public MainSceneFixture {
 protected:
  // The child: the village on the store in `folder` through the trapped file layer, then the
  // action. Reports the writes it made when nothing killed it.
  [[noreturn]] void PlayAndAct(const Action& a, const fs::path& folder, int64_t killAt, int fd,
                               bool act) {
    fv::test::KillingVfs::Install(killAt);
    fv::SqliteOpenResult r = fv::SqliteStore::Open(folder.string());
    if (!r) _exit(3);
    fv::Store::Use(std::move(r.store));
    if (!fv::SceneManager::LoadScene("Main")) _exit(4);
    Frame();
    if (act) a.act();
    Frame();
    fv::Store::Use(nullptr);
    const int64_t writes = fv::test::KillingVfs::writes();
    if (write(fd, &writes, sizeof writes) != sizeof writes) _exit(5);
    _exit(0);
  }

  // Forks the child and waits; gives its write count, or -1 when it was killed.
  int64_t Run(const Action& a, const fs::path& folder, int64_t killAt, bool act = true) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      PlayAndAct(a, folder, killAt, fds[1], act);
    }
    close(fds[1]);
    int64_t writes = -1;
    if (read(fds[0], &writes, sizeof writes) != sizeof writes) writes = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return -1;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return writes;
  }

  void Sweep(const Action& a) {
    SCOPED_TRACE(a.name);
    Folder village, run;
    {
      fv::SqliteOpenResult r = fv::SqliteStore::Open(village.path.string());
      ASSERT_TRUE(r) << r.error;
      r.store->SetInt("Guide", 1);
      a.prepare(*r.store);
    }
    const Values before = Read(village.path, a.keys);
    auto fresh = [&] {
      fs::remove_all(run.path);
      fs::copy(village.path, run.path, fs::copy_options::recursive);
    };
    // The village as its start leaves it, before the action: the start has actions of its own
    // (the welcome back keeps its pay waiting), each whole too.
    fresh();
    ASSERT_GT(Run(a, run.path, 0, false), 0);
    const Values started = Read(run.path, a.keys);
    fresh();
    const int64_t total = Run(a, run.path, 0);
    ASSERT_GT(total, 0) << "the action ran to its end unkilled";
    const Values after = Read(run.path, a.keys);
    ASSERT_NE(started, after) << "the action changed nothing: " << Show(after);

    int whole = 0, undone = 0;
    for (int64_t n = 1; n <= total; ++n) {
      fresh();
      ASSERT_EQ(Run(a, run.path, n), -1) << "write " << n << " of " << total << " killed nothing";
      const Values found = Read(run.path, a.keys);
      if (found == after) {
        ++whole;
      } else if (found == before || found == started) {
        ++undone;
      } else {
        ADD_FAILURE() << "killed at write " << n << " of " << total
                      << ": half an action: " << Show(found) << "(before: " << Show(before)
                      << "after: " << Show(after) << ")";
      }
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(undone, 0);
    std::printf("%s: %lld kill points, %d found done, %d found undone\n", a.name,
                static_cast<long long>(total), whole, undone);
  }
};

TEST_F(ActionKillTest, EveryActionIsFoundWholeOrNotAtAllAfterAKillAtAnyWrite) {
  const Action actions[] = {
      {"offline collect",
       [](fv::KeyValueStore& s) {
         for (const char* r : {"Meat", "Wood", "Stone"}) s.SetInt(r, 7);
         s.SetString("Offline", fv::Culture::FormatGeneral(fv::Clock::Now().AddMinutes(-90)));
       },
       [] { InFrame([] { UIMrg::Instance()->OfflinePanel()->GetReward(1); }); },
       {"Meat", "Wood", "Stone", "OfflinePending"}},
      // The game was closed with the welcome-back panel open: the pay still waits in the store,
      // and collecting it ends the wait in the same transaction as it pays.
      {"waiting offline collect",
       [](fv::KeyValueStore& s) {
         for (const char* r : {"Meat", "Wood", "Stone"}) s.SetInt(r, 7);
         s.SetInt("OfflinePending", 90);
         s.SetString("Offline", fv::Culture::FormatGeneral(fv::Clock::Now()));
       },
       [] { InFrame([] { UIMrg::Instance()->OfflinePanel()->GetReward(1); }); },
       {"Meat", "Wood", "Stone", "OfflinePending"}},
      {"altar payment",
       [](fv::KeyValueStore& s) {
         s.SetInt("Wood", 1000);
         s.SetString("RandomSacrifice", fv::JsonUtil::ToJson(Sacrifice("Wood", 150)));
       },
       [] {
         UISacrificePanel* panel = UIMrg::Instance()->SacrificePanel();
         panel->Active();
         fv::Engine::Run(0.6);
         InFrame([panel] { panel->Confirm(); });
       },
       {"Wood", "RandomSacrifice", "BuffType", "BuffTime"}},
      {"cooking portion",
       [](fv::KeyValueStore& s) {
         s.SetInt("Fish", 5);
         s.SetInt("Wheat", 10);
         s.SetInt("RoastFish", 0);
       },
       [] {
         UICookingPanel* pot = UIMrg::Instance()->CookingPanel();
         pot->Active();
         fv::Engine::Run(0.6);
         pot->OpenFormula("RoastFish");
         fv::Engine::Run(0.6);
         pot->formula->MergeStart();
         // The portion is cooked when the fill completes, in a tween's callback.
         fv::Engine::Run(1.05);
         pot->formula->MergeStop();
       },
       {"Fish", "Wheat", "RoastFish", "FoodTask12/22/2026"}},
  };
  fv::Culture::Set("en-US");
  for (const Action& a : actions) Sweep(a);
}

}  // namespace
}  // namespace flint::testing
