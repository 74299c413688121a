// The pair deficit against breadth-first searches: for random rings and
// sets Q + y + c, it never claims more than the set's ball actually lacks of
// the lattice's below the lattice radius, and it often claims more than the
// layer bound of the prefix Q + y alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "best/layer_bound.h"
#include "brute_force.h"

namespace circscan {
namespace {

using List = std::vector<std::int32_t>;

// How many residues lie within 0, 1, ..., radius steps of 0.
List BallSizes(std::int32_t n, const List& generators, std::int32_t radius) {
  List sizes(static_cast<std::size_t>(radius) + 1, 0);
  for (const std::int32_t d : testing::Distances(n, generators)) {
    for (std::int32_t r = d; d >= 0 && r <= radius; ++r) ++sizes[static_cast<std::size_t>(r)];
  }
  return sizes;
}

TEST(LayerBound, PairDeficitNeverPassesWhatTheSetLacks) {
  std::mt19937 random(5);
  int sharper = 0;
  const int rounds = 600;
  for (int round = 0; round < rounds; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 900 + 60);
    const auto k = static_cast<std::int32_t>(random() % 4 + 4);
    if (n / 2 < k) continue;
    const LayerBound layers(n, k);
    const std::int32_t radius = layers.latticeRadius();
    List set = testing::RandomGenerators(random, n, k);
    std::shuffle(set.begin(), set.end(), random);
    const List q(set.begin(), set.end() - 2);
    const std::int32_t y = set[set.size() - 2];
    const std::int32_t c = set.back();
    const auto with = [&](std::int32_t g) {
      List longer = q;
      longer.push_back(g);
      return BallSizes(n, longer, radius);
    };
    const List parent = BallSizes(n, q, radius);
    const LayerBound::Shares ofY = layers.SharesOf(parent, with(y));
    const LayerBound::Shares ofC = layers.SharesOf(parent, with(c));
    const List whole = BallSizes(n, set, radius);
    std::int64_t lacks = -layers.floor();
    for (std::int32_t r = 0; r < radius; ++r) lacks += n - whole[static_cast<std::size_t>(r)];
    const std::int64_t claimed = LayerBound::PairDeficit(ofY, ofC);
    EXPECT_LE(claimed, lacks) << "n=" << n << " set " << ::testing::PrintToString(set);
    EXPECT_GE(std::min(ofY.own, ofY.added), 0);
    sharper += claimed > std::max(ofY.own, ofC.own) ? 1 : 0;
  }
  // The point of it: a good share of sets lack more than either prefix's
  // layers show.
  EXPECT_GT(sharper, rounds / 4);
}

}  // namespace
}  // namespace circscan
