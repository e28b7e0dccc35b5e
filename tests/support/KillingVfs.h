#pragma once
// SQLite's own file layer with a trap in it: the process dies at a chosen write, or every write
// is slowed, so a test can kill the game at each point where it touches the disk.

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>

namespace fv::test {

// Installed as SQLite's default file layer (in a child process: it cannot be taken out again),
// so the store opens through it unchanged. Every write to any of the store's files is counted;
// write number `killAt` (from 1; 0 never) kills the process with SIGKILL before it is made, as a
// phone's system or a power button would. `delayMicros` slows every write, as a busy disk does.
class KillingVfs {
 public:
  static void Install(int64_t killAt, int delayMicros = 0) {
    State& s = state();
    s.killAt = killAt;
    s.delayMicros = delayMicros;
    s.real = sqlite3_vfs_find(nullptr);
    s.vfs = *s.real;  // the real layer's own data stays, so its functions work as they are
    s.vfs.zName = "flintvale-killing";
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    s.vfs.xOpen = &Open;
    sqlite3_vfs_register(&s.vfs, 1);
  }
  // Writes made so far.
  static int64_t writes() { return state().writes; }

 private:
  // Our header, then the real layer's file right after it.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    int64_t killAt = 0;
    int64_t writes = 0;
    int delayMicros = 0;
  };
  static State& state() {
    static State s;
    return s;
  }
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    const int rc = state().real->xOpen(state().real, name, file->real, flags, out);
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    State& s = state();
    if (s.killAt > 0 && ++s.writes == s.killAt) raise(SIGKILL);
    if (s.killAt <= 0) ++s.writes;
    if (s.delayMicros > 0) usleep(static_cast<useconds_t>(s.delayMicros));
    return R(f)->pMethods->xWrite(R(f), data, n, offset);
  }
  static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
  static int Read(sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), d, n, o);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return R(f)->pMethods->xTruncate(R(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return R(f)->pMethods->xFileSize(R(f), size);
  }
  static int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return R(f)->pMethods->xCheckReservedLock(R(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return R(f)->pMethods->xFileControl(R(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
  }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return R(f)->pMethods->xShmUnmap(R(f), deleteFlag);
  }
  static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return R(f)->pMethods->xFetch(R(f), o, n, out);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return R(f)->pMethods->xUnfetch(R(f), o, p);
  }

  static inline const sqlite3_io_methods kMethods = {
      3,
      &Close,
      &Read,
      &Write,
      &Truncate,
      &Sync,
      &FileSize,
      &Lock,
      &Unlock,
      &CheckReservedLock,
      &FileControl,
      &SectorSize,
      &DeviceCharacteristics,
      &ShmMap,
      &ShmLock,
      &ShmBarrier,
      &ShmUnmap,
      &Fetch,
      &Unfetch,
  };
};

}  // namespace fv::test
