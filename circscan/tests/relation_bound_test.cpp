// The relation bound against breadth-first searches of whole sets: a last
// generator it leaves out never gives a sum within the ceiling, whatever
// the ring, the prefix, the ceiling or a row of allowed candidates; and it
// does leave out a good share of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "best/layer_bound.h"
#include "best/relation_bound.h"
#include "brute_force.h"
#include "common/ball_cover.h"

namespace circscan {
namespace {

using List = std::vector<std::int32_t>;

TEST(RelationBound, LeavesOutOnlyLastGeneratorsAboveTheCeiling) {
  std::mt19937 random(11);
  std::size_t candidates = 0;
  std::size_t leftOut = 0;
  for (int round = 0; round < 150; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 460 + 40);
    const auto k = static_cast<std::int32_t>(random() % 3 + 3);
    const LayerBound layers(n, k);
    RelationBound bound(k, layers.latticeRadius());
    BallCover balls(
        n, std::max(layers.latticeRadius(), RelationBound::Reach(k, layers.latticeRadius())), k - 1,
        true);
    const List prefix = testing::RandomGenerators(random, n, k - 1);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      balls.Push(static_cast<std::int32_t>(i), prefix[i]);
    }
    List later;
    std::vector<std::int64_t> excess;  // of each later candidate's set, over the floor
    for (std::int32_t c = prefix.back() + 1; c <= n / 2; ++c) {
      List set = prefix;
      set.push_back(c);
      const auto plain = testing::PlainSearch(n, set);
      later.push_back(c);
      excess.push_back(plain ? plain->sum - layers.floor() : INT64_MAX);
    }
    if (later.empty()) continue;
    // Ceilings from the floor itself to the median set's.
    std::vector<std::int64_t> ceilings{0, *std::min_element(excess.begin(), excess.end())};
    std::vector<std::int64_t> sorted = excess;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    ceilings.push_back(std::min<std::int64_t>(sorted[sorted.size() / 2], 4 * n));
    std::vector<std::uint64_t> row(static_cast<std::size_t>(n / 2) / 64 + 1);
    for (auto& word : row) word = (std::uint64_t{random()} << 32) | random();
    List kept;
    const auto keep = [&](std::int64_t ceiling) {
      const auto span = bound.Keep({later}, prefix, balls, k - 1, ceiling, kept);
      return List(span.begin(), span.end());
    };
    std::vector<List> kepts;
    for (const std::int64_t ceiling : ceilings) {
      const List all = keep(ceiling);
      kepts.push_back(all);
      for (std::size_t i = 0; i < later.size(); ++i) {
        if (std::find(all.begin(), all.end(), later[i]) != all.end()) continue;
        ++leftOut;
        EXPECT_GT(excess[i], ceiling) << "n=" << n << " k=" << k << " c=" << later[i];
      }
      candidates += later.size();
      // With a row, and the candidates as bits as the walk hands them to
      // its last level: only candidates the row allows, and of those only
      // the ones above the ceiling left out.
      std::vector<std::uint64_t> bits(row.size());
      for (const std::int32_t c : later) {
        bits[static_cast<std::size_t>(c) / 64] |= std::uint64_t{1} << (c % 64);
      }
      const bool asBits = round % 2 == 0;
      const auto rowed = bound.Keep({later, asBits ? bits.data() : nullptr, row.data()}, prefix,
                                    balls, k - 1, ceiling, kept);
      for (std::size_t i = 0; i < later.size(); ++i) {
        const bool allowed =
            (row[static_cast<std::size_t>(later[i]) / 64] >> (later[i] % 64) & 1) != 0;
        const bool in = std::find(rowed.begin(), rowed.end(), later[i]) != rowed.end();
        EXPECT_TRUE(allowed || !in) << "n=" << n << " c=" << later[i];
        if (allowed && !in) {
          EXPECT_GT(excess[i], ceiling) << "n=" << n << " c=" << later[i];
        }
      }
    }
    // What it keeps does not depend on the ceilings asked before.
    for (std::size_t i = ceilings.size(); i-- > 0;) {
      EXPECT_EQ(kepts[i], keep(ceilings[i])) << "n=" << n << " k=" << k;
    }
  }
  EXPECT_GT(leftOut, candidates / 10) << leftOut << " of " << candidates;
}

}  // namespace
}  // namespace circscan
