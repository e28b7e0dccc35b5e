#pragma once
// Per-frame lists that keep their storage from one frame to the next.

#include <utility>
#include <vector>

namespace fv {

// Borrows a kept list for one pass, empty, and hands it back emptied but with its capacity, so
// a pass that runs every frame allocates only while its list is still growing. A pass started
// inside another (a handler that triggers the same pass) borrows a fresh list instead of the
// one being walked.
template <class T>
class ScratchList {
 public:
  explicit ScratchList(std::vector<T>& keep) : keep_(keep) {
    list.swap(keep_);
    list.clear();
  }
  ~ScratchList() {
    list.clear();
    keep_.swap(list);
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T> list;

 private:
  std::vector<T>& keep_;
};

}  // namespace fv
