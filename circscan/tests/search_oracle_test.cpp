// The fast searches against the plain definitions on every small N, where
// every kind of orbit occurs: sets with a unit, sets without one (N = 6:
// {2, 3}), sets fixed by some units and sets that are not.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "brute_force.h"
#include "common/candidates.h"
#include "largest/block_cover.h"
#include "largest/slack_walk.h"
#include "largest/unit_class_mask.h"
#include "search.h"

namespace circscan {
namespace {

void ExpectSameAsBruteForce(std::int32_t nFrom, std::int32_t nTo, std::int32_t k, By by) {
  const auto rows = FindBest({nFrom, nTo, k, by, {}});
  std::size_t next = 0;
  for (std::int32_t n = nFrom; n <= nTo; ++n) {
    const auto expected = testing::BruteBest(n, k, by);
    if (!expected) continue;
    ASSERT_LT(next, rows.size()) << "no row for n=" << n << " k=" << k;
    EXPECT_EQ(rows[next], *expected) << "n=" << n << " k=" << k;
    ++next;
  }
  EXPECT_EQ(next, rows.size()) << "a row for an N without a connected set";
}

TEST(FindBest, MatchesBruteForceOnEverySmallRing) {
  for (const By by : {By::kDiameter, By::kAverage}) {
    ExpectSameAsBruteForce(3, 80, 1, by);
    ExpectSameAsBruteForce(3, 80, 2, by);
    ExpectSameAsBruteForce(6, 48, 3, by);
    ExpectSameAsBruteForce(8, 30, 4, by);
  }
}

// Highly composite N have the most sets without a unit generator, and the
// largest stabilisers.
TEST(FindBest, MatchesBruteForceWhereFewGeneratorsAreUnits) {
  for (const std::int32_t n : {60, 72, 84, 90}) {
    ExpectSameAsBruteForce(n, n, 3, By::kDiameter);
    ExpectSameAsBruteForce(n, n, 3, By::kAverage);
  }
  ExpectSameAsBruteForce(30, 30, 5, By::kAverage);
  ExpectSameAsBruteForce(36, 36, 5, By::kDiameter);
}

TEST(FindBest, ARangeWithoutRoomForKGeneratorsGivesNoRows) {
  EXPECT_TRUE(FindBest({3, 7, 4, By::kDiameter, {}}).empty());
  // The smallest N's of a range that have too few generators are left out.
  const auto rows = FindBest({3, 10, 3, By::kDiameter, {}});
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().n, 6);
}

TEST(FindLargest, MatchesBruteForceFromTheBound) {
  for (const auto& [k, d] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {1, 1}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {4, 2}}) {
    const auto bound = LargestBound(k, d);
    ASSERT_TRUE(bound);
    const auto expected = testing::BruteLargest(k, d, *bound);
    ASSERT_TRUE(expected);
    const auto rows = FindLargest({k, d, d, {}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), *expected) << "k=" << k << " d=" << d;
  }
}

// One generator and diameter 1 are answered by a formula (largest_walk.h's
// Settled), not a walk: the cycle's N = 2d + 1, the Moebius ladder's 4d and
// the complete graph's 2k + 1 (2k + 2 with the half turn), as the brute force
// over every set finds them, in every part of a sharded search too.
TEST(FindLargest, OneGeneratorAndDiameterOneMatchBruteForce) {
  std::vector<std::pair<std::int32_t, std::int32_t>> cases;
  for (std::int32_t d = 1; d <= 14; ++d) cases.emplace_back(1, d);
  for (std::int32_t k = 2; k <= 8; ++k) cases.emplace_back(k, 1);
  for (const auto& [k, d] : cases) {
    for (const bool halfTurn : {false, true}) {
      for (const bool ring : {false, true}) {
        const auto bound = LargestBound(k, d, halfTurn);
        ASSERT_TRUE(bound);
        const auto expected = testing::BruteLargest(k, d, *bound, ring, halfTurn);
        ASSERT_TRUE(expected);
        const auto rows = FindLargest({k, d, d, {}, ring, halfTurn});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front(), *expected) << "k=" << k << " d=" << d << " " << halfTurn;
        const auto memory = LargestMemoryOf(k, d, halfTurn);
        ASSERT_TRUE(memory);
        EXPECT_EQ(memory->perThread + memory->shared, 0u);
        // Every part's first N has a set, which is then its answer.
        const auto counts = LargestVertexCounts(k, d, halfTurn);
        for (std::int32_t part = 1; part <= 3; ++part) {
          const std::int32_t first = counts->first - counts->step * (part - 1);
          const auto parts = FindLargest({k, d, d, {part, 3}, ring, halfTurn});
          if (first < counts->lowest) {
            EXPECT_TRUE(parts.empty());
            continue;
          }
          ASSERT_EQ(parts.size(), 1u);
          EXPECT_EQ(parts.front().n, first);
          EXPECT_EQ(testing::BruteFirstCovering(first, k, d, 1, halfTurn),
                    std::vector<std::int32_t>(parts.front().generators.begin(),
                                              parts.front().generators.begin() + k));
        }
      }
    }
  }
  // The largest the bound allows, at once and without the walk's memory.
  const auto cycle = FindLargest({1, 499999, 499999, {}});
  ASSERT_EQ(cycle.size(), 1u);
  EXPECT_EQ(cycle.front().n, 999999);
  const auto complete = FindLargest({499999, 1, 1, {}});
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete.front().n, 999999);
  EXPECT_EQ(complete.front().generators.back(), 499999);
}

// An odd degree 2k + 1: N even, and n/2 besides k generators below it. Every
// odd degree from 3 to 11 at the diameters where the brute force over all
// sets finishes in seconds, and among the ring sets too.
TEST(FindLargest, OddDegreesMatchBruteForceFromTheBound) {
  for (const auto& [degree, dTo] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {3, 12}, {5, 6}, {7, 3}, {9, 2}, {11, 2}}) {
    const std::int32_t k = degree / 2;
    for (std::int32_t d = 1; d <= dTo; ++d) {
      for (const bool ring : {false, true}) {
        const auto bound = LargestBound(k, d, true);
        ASSERT_TRUE(bound);
        const auto expected = testing::BruteLargest(k, d, *bound, ring, true);
        ASSERT_TRUE(expected);
        const auto rows = FindLargest({k, d, d, {}, ring, true});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front(), *expected) << "degree=" << degree << " d=" << d << " " << ring;
        EXPECT_EQ(rows.front().degree(), degree);
      }
    }
  }
}

// The first set of a family (first generator g) in lexicographic order that
// reaches every vertex within d is the smallest of its class, so the walk
// must find it whatever it passes over: checked family by family, where the
// families without a unit are the only ones the stabiliser pruning touches
// and usually hold no answer of `largest`. Composite rings near the bound
// of k = 3, 4 and a few diameters.
TEST(SlackWalk, FindsTheFirstCoveringSetOfEveryFamily) {
  struct Case {
    std::int32_t n;
    std::int32_t k;
    std::int32_t d;
    bool halfTurn = false;
  };
  // With the half turn (odd degrees), rings of 128 or more take the blocks
  // of last generators, whose level 1 holds n/2.
  for (const Case c :
       {Case{48, 3, 3},        Case{60, 3, 3},        Case{56, 3, 3},        Case{90, 3, 4},
        Case{120, 3, 4},       Case{105, 3, 4},       Case{130, 3, 5},       Case{150, 3, 5},
        Case{36, 4, 2},        Case{48, 4, 2},        Case{96, 4, 3},        Case{100, 4, 3},
        Case{180, 4, 4},       Case{210, 4, 4},       Case{60, 3, 3, true},  Case{84, 3, 3, true},
        Case{150, 3, 4, true}, Case{180, 3, 4, true}, Case{140, 3, 5, true}, Case{48, 4, 2, true},
        Case{140, 4, 3, true}, Case{168, 4, 3, true}}) {
    const CandidatePlan plan(c.n, c.k, c.halfTurn);
    const UnitTables units(c.n);
    const std::optional<BlockLayout> layout =
        BlockLayout::Fits(c.n, c.d)
            ? std::optional<BlockLayout>(std::in_place, c.n, c.d, c.halfTurn)
            : std::nullopt;
    const std::atomic<std::size_t> firstHit{SIZE_MAX};
    const RunHooks hooks;
    SlackWalk walk(plan, c.d, units, layout ? &*layout : nullptr, hooks, firstHit);
    std::map<std::int32_t, std::optional<std::vector<std::int32_t>>> found;
    for (std::size_t t = 0; t < plan.taskCount(); ++t) {
      const std::int32_t g = plan.Parts(t).g;
      if (found.count(g) != 0 && found[g]) continue;
      found[g] = walk.Run(t).set;
    }
    for (const auto& [g, set] : found) {
      EXPECT_EQ(set, testing::BruteFirstCovering(c.n, c.k, c.d, g, c.halfTurn))
          << "n=" << c.n << " k=" << c.k << " d=" << c.d << " g=" << g << " " << c.halfTurn;
    }
  }
}

TEST(LargestBound, CountsLatticePointsAndRefusesHugeOnes) {
  EXPECT_EQ(LargestBound(2, 3), 25);
  EXPECT_EQ(LargestBound(3, 7), 575);
  EXPECT_EQ(LargestBound(1, 5), 11);
  EXPECT_FALSE(LargestBound(0, 3));
  EXPECT_FALSE(LargestBound(3, 0));
  EXPECT_FALSE(LargestBound(20, 20));
  EXPECT_FALSE(LargestBound(1000000, 1000000));
}

// With the half turn: the points within d, and within d - 1 taken with it;
// only even N from the largest even one below the bound, down to 2k + 2.
TEST(LargestBound, AddsTheHalfTurnForOddDegrees) {
  EXPECT_EQ(LargestBound(1, 3, true), 12);
  EXPECT_EQ(LargestBound(1, 1, true), 4);
  EXPECT_EQ(LargestBound(3, 8, true), 833 + 575);
  EXPECT_EQ(LargestBound(4, 5, true), 681 + 321);
  EXPECT_EQ(LargestBound(5, 3, true), 231 + 61);
  EXPECT_FALSE(LargestBound(3, 0, true));
  const auto even = LargestVertexCounts(3, 2, false);
  ASSERT_TRUE(even);
  EXPECT_EQ(even->first, 25);
  EXPECT_EQ(even->lowest, 6);
  EXPECT_EQ(even->step, 1);
  const auto odd = LargestVertexCounts(3, 2, true);  // 25 + 7
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->first, 32);
  EXPECT_EQ(odd->lowest, 8);
  EXPECT_EQ(odd->step, 2);
  const auto oddBound = LargestVertexCounts(2, 4, true);  // 41 + 25
  ASSERT_TRUE(oddBound);
  EXPECT_EQ(oddBound->first, 66);
  EXPECT_EQ(LargestVertexCounts(4, 3, true)->first, 170);
  EXPECT_EQ(LargestVertexCounts(1, 2, true)->first, 8);
}

}  // namespace
}  // namespace circscan
