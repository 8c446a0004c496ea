#include "common/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomSource, RangesAndZero) {
  RandomSeed(1234);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  std::vector<int> hist(6);
  for (int i = 0; i < 60000; ++i) {
    int r = Random(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    ++hist[r];
  }
  for (int h : hist) EXPECT_NEAR(h, 10000, 600);
  for (int i = 0; i < 10000; ++i) {
    double d = Random();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(RandomSource, SameSeedSameSequence) {
  RandomSeed(77);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random(1000));
  RandomSeed(77);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(1000), a[i]);
}
