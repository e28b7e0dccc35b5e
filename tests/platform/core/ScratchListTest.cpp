#include <gtest/gtest.h>

#include "platform/core/ScratchList.h"

using namespace fv;

namespace {

TEST(ScratchListTest, StorageComesBackAndANestedPassDoesNotTouchTheOuterList) {
  std::vector<int> kept;
  const int* storage = nullptr;
  {
    ScratchList<int> outer(kept);
    outer.list = {1, 2, 3};
    storage = outer.list.data();
    {
      // A handler running the same pass while the outer one walks its list.
      ScratchList<int> inner(kept);
      EXPECT_TRUE(inner.list.empty());
      inner.list.push_back(9);
    }
    EXPECT_EQ(outer.list, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_TRUE(kept.empty());
  EXPECT_GE(kept.capacity(), 3u);
  // The next pass starts empty on the storage the outer pass grew.
  ScratchList<int> next(kept);
  EXPECT_TRUE(next.list.empty());
  EXPECT_EQ(next.list.data(), storage);
}

}  // namespace
