/*
 * Checks the ring search against a breadth-first queue search on random sets, and checks that a
 * diameter or sum ceiling keeps exact ties but abandons anything one step worse, under both
 * orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "best/ring_search.h"
#include "brute_force.h"

namespace circscan {
namespace {

using List = std::vector<std::int32_t>;

// Draws k distinct generators from 1..n/2 and returns them sorted; the loop only ends if k <= n/2,
// which every caller ensures.
List RandomSet(std::mt19937& random, std::int32_t n, std::int32_t k) {
  List set;
  while (static_cast<std::int32_t>(set.size()) < k) {
    const auto g = static_cast<std::int32_t>(random() % static_cast<unsigned>(n / 2) + 1);
    if (std::find(set.begin(), set.end(), g) == set.end()) set.push_back(g);
  }
  std::sort(set.begin(), set.end());
  return set;
}

// Word boundaries matter: N around 64 and 128, N/2 as a generator.
TEST(RingSearch, UnboundedSearchMatchesAQueueSearch) {
  std::mt19937 random(3);
  for (int round = 0; round < 4000; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 300 + 3);
    // k is capped at n/2 so RandomSet can find enough distinct generators.
    const auto k = static_cast<std::int32_t>(random() % std::min(4, n / 2) + 1);
    const List set = RandomSet(random, n, k);
    RingSearch search(n, k);
    const auto fast = search.Run(set, {});
    const auto plain = testing::PlainSearch(n, set);
    // Both searches must agree on whether the set connects the ring at all.
    ASSERT_EQ(fast.has_value(), plain.has_value()) << n;
    if (!fast) continue;
    EXPECT_EQ(fast->diameter, plain->diameter) << n;
    EXPECT_EQ(fast->sum, plain->sum) << n;
  }
}

// A ceiling equal to the result keeps it; one step below abandons it. Any
// lower bound that overshoots would lose ties, and the counts with them.
TEST(RingSearch, KeepsTiesAndAbandonsOnlyWhatIsCertainlyWorse) {
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 200 + 4);
    const auto k = static_cast<std::int32_t>(random() % std::min(3, n / 2) + 1);
    List set = RandomSet(random, n, k);
    // Putting 1 in the set makes it connected, so the exact run always gives a result.
    set[0] = 1;  // connected
    std::sort(set.begin(), set.end());
    // 1 may already be in the set, so duplicates are removed and the search is sized by what
    // remains.
    set.erase(std::unique(set.begin(), set.end()), set.end());
    RingSearch search(n, static_cast<std::int32_t>(set.size()));
    const auto exact = search.Run(set, {});
    ASSERT_TRUE(exact);
    for (const Order order : {Order::kDiameterFirst, Order::kSumFirst}) {
      // A ceiling equal to the exact diameter and sum must return the exact result, and lowering
      // the sum by 1 must abandon it.
      EXPECT_EQ(search.Run(set, {order, exact->diameter, exact->sum}), exact);
      EXPECT_FALSE(search.Run(set, {order, exact->diameter, exact->sum - 1}));
      EXPECT_FALSE(search.Run(set, {Order::kDiameterFirst, exact->diameter - 1, INT64_MAX}));
    }
    // With INT64_MAX as the sum ceiling only the diameter limits the run, and a sum ceiling one
    // above the exact sum keeps it.
    EXPECT_EQ(search.Run(set, {Order::kDiameterFirst, exact->diameter, INT64_MAX}), exact);
    EXPECT_EQ(search.Run(set, {Order::kSumFirst, 0, exact->sum + 1}), exact);
  }
}

TEST(RingSearch, DisconnectedSetsGiveNothing) {
  RingSearch search(12, 2);
  // For n = 12 the generators {2, 4} share the factor 2 with 12 and {3, 6} share 3, so neither
  // reaches every vertex; {3, 4} has gcd 1 with 12 and does.
  EXPECT_FALSE(search.Run(List{2, 4}, {}));
  EXPECT_FALSE(search.Run(List{3, 6}, {}));
  EXPECT_TRUE(search.Run(List{3, 4}, {}));
}

}  // namespace
}  // namespace circscan
