#pragma once
// A store whose disk can be made to refuse writes, to show what the game does when it does.

#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"

namespace fv::test {

// Keeps keys in memory like the disk would; while `fault` is set every write is refused with
// it and changes nothing. `refused` counts the refusals, `writes` the writes that landed.
class FaultyStore : public KeyValueStore {
 public:
  StoreFault fault = StoreFault::None;
  int refused = 0;
  int writes = 0;
  // Calls of ApplyAll: each is one transaction on a real disk.
  int applies = 0;
  bool waitsForLocks = true;

  StoreWriteResult SetInt(const std::string& key, int32_t value) override {
    return Try([&] { return disk.SetInt(key, value); });
  }
  StoreWriteResult SetString(const std::string& key, const std::string& value) override {
    return Try([&] { return disk.SetString(key, value); });
  }
  std::optional<StoreValue> Get(const std::string& key) override { return disk.Get(key); }
  bool HasKey(const std::string& key) override { return disk.HasKey(key); }
  StoreWriteResult DeleteKey(const std::string& key) override {
    return Try([&] { return disk.DeleteKey(key); });
  }
  StoreWriteResult DeleteAll() override {
    return Try([&] { return disk.DeleteAll(); });
  }
  std::vector<StoreEntry> Entries() override { return disk.Entries(); }
  // All or nothing, as the disk's transaction is: a fault refuses the whole list.
  StoreWriteResult ApplyAll(const std::vector<StoreChange>& changes) override {
    ++applies;
    if (fault != StoreFault::None) {
      ++refused;
      return {fault, "injected"};
    }
    return KeyValueStore::ApplyAll(changes);
  }
  void WaitForLocks(bool wait) override { waitsForLocks = wait; }

  // What reached the "disk".
  MemoryStore disk;

 private:
  template <class F>
  StoreWriteResult Try(F write) {
    if (fault != StoreFault::None) {
      ++refused;
      return {fault, "injected"};
    }
    ++writes;
    return write();
  }
};

}  // namespace fv::test
