#pragma once
// The store the whole game reads and writes through, wherever it sits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace fv {

// Static access to the one store of the process. Starts as a MemoryStore, so tests need no
// set-up; the app swaps in the SqliteStore of the data folder. Whatever the backend, writes it
// refuses are kept and retried (RetryingStore), so the game's own callers need not check.
class Store {
 public:
  // Makes `backend` the store of the process (null puts back a fresh MemoryStore). The store
  // it replaces tries its kept writes a last time.
  static void Use(std::unique_ptr<KeyValueStore> backend);
  // The current backend, for `store dump` and tools: reads see the writes still kept.
  static KeyValueStore& Backend();
  // The fault of the writes kept in memory; None while everything is on the disk.
  static const StoreWriteResult& Fault();
  // Counts play time for the retries of kept writes (once a frame).
  static void Tick(double seconds);
  // When the store on disk was damaged at start and a backup was put in its place: the
  // backup's time ("2026-12-24 13:05"), for the player; else empty.
  static const std::string& RestoredBackup();
  // Whether that backup replaced a store that was missing or empty rather than damaged.
  static bool RestoredForMissingStore();
  static void SetRestoredBackup(std::string when, bool missingStore = false);

  static StoreWriteResult SetInt(const std::string& key, int32_t value) {
    ++writes_;
    return Backend().SetInt(key, value);
  }
  static int32_t GetInt(const std::string& key, int32_t def = 0) {
    return Backend().GetInt(key, def);
  }
  static StoreWriteResult SetString(const std::string& key, const std::string& value) {
    ++writes_;
    return Backend().SetString(key, value);
  }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Backend().GetString(key, def);
  }
  static bool HasKey(const std::string& key) { return Backend().HasKey(key); }
  static StoreWriteResult DeleteKey(const std::string& key) {
    ++writes_;
    return Backend().DeleteKey(key);
  }
  static StoreWriteResult DeleteAll() {
    ++writes_;
    return Backend().DeleteAll();
  }
  // Writes asked for through this class so far: a frame that wrote nothing and drew nothing
  // new changed nothing (the benchmarks' unchanged frames).
  static unsigned long writes() { return writes_; }

  // Stores a list of flags as "True|False|…"; an empty list writes nothing and gives false.
  static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
  // Reads a list written by SetBoolArray: empty when the key is absent, one flag per "|" piece.
  // A piece that is not a boolean reads as false with a warning. Reading stops after `most`
  // flags, so a runaway text costs no more than the flags its reader can use.
  static std::vector<bool> GetBoolArray(const std::string& key, size_t most = SIZE_MAX);

 private:
  static inline unsigned long writes_ = 0;
};

// One player action's changes, saved as one: every store write made while it lives (by any
// module, through Store) reaches the disk in a single transaction when it goes, so a game killed
// at any moment finds the action wholly done or wholly undone. Reads inside see the writes
// already made. Scopes nest; only the outermost one writes. Hold one around every action that
// writes more than one key (a payment and what it buys), and never across frames.
class StoreTransaction {
 public:
  StoreTransaction();
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
};

}  // namespace fv
