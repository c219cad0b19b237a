// The seeded random source: the same seed gives the same draws on every machine, and every draw
// stays in its range.
#include "engine/platform/Random.h"

#include <gtest/gtest.h>
#include <climits>
#include <set>

namespace {

using engine::Random;

// Recorded runs replay only if these never change; a change here breaks every saved seed.
TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  Random a(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(a.range(0, 100));
  std::vector<float> floats;
  for (int i = 0; i < 3; ++i) floats.push_back(a.value());
  EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
  EXPECT_EQ(floats, (std::vector<float>{0.156018615f, 0.445832729f, 0.155994475f}));

  // The generator underneath is the standard's mt19937, whose 10000th output is fixed.
  Random standard;
  uint32_t last = 0;
  for (int i = 0; i < 10000; ++i) last = standard.next();
  EXPECT_EQ(last, 4123659995u);
}

TEST(Random, ReseedingRestartsAndInstancesAreIndependent) {
  Random a(7), b(7);
  const int first = a.range(0, 1000000);
  EXPECT_EQ(b.range(0, 1000000), first);
  a.range(0, 10);  // a moves on, b must not notice
  Random c(7);
  c.range(0, 1000000);
  EXPECT_EQ(b.range(0, 10), c.range(0, 10));
  a.seed(7);
  EXPECT_EQ(a.range(0, 1000000), first);
}

TEST(Random, WholeNumbersStayInTheirRangeAndReachBothEnds) {
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{5, 6}, Case{0, 17}, Case{INT_MIN, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    if (static_cast<int64_t>(c.max) - c.min <= 17) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));  // every value drawn
    }
  }
  Random random(1);
  EXPECT_EQ(random.range(5, 5), 5);   // empty range
  EXPECT_EQ(random.range(9, 3), 9);   // reversed range
}

TEST(Random, FractionsStayBelowTheirUpperEnd) {
  Random random(3);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  for (int i = 0; i < 20000; ++i) {
    const float v = random.range(-2.5f, 2.5f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LT(v, 2.5f);
  }
  EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
}

TEST(Random, AWideFloatRangeNeverRoundsOntoItsUpperEnd) {
  // Near 1e7 floats are 1 apart, so min + 4 × 0.9 rounds to min + 4 unless guarded.
  Random random(0);
  float highest = -1.0f;
  for (int i = 0; i < 1000; ++i) highest = std::max(highest, random.range(1.0e7f, 1.0e7f + 4.0f));
  EXPECT_LT(highest, 1.0e7f + 4.0f);
}

}  // namespace
