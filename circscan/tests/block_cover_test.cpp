// The pieces of the slack walk against the plain tests they replace: the
// test of all last generators at once against BallCover's test of one, the unit-class
// mask against the two conditions it lists, over rings around the word
// boundaries, steps t that share factors with n, and many prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "ball_cover.h"
#include "block_cover.h"
#include "number_theory.h"
#include "orbit.h"
#include "overlap_filter.h"
#include "unit_class_mask.h"

namespace circscan {
namespace {

using List = std::vector<std::int32_t>;

List RandomPrefix(std::mt19937& random, std::int32_t n, std::int32_t size) {
  List prefix{1};
  while (static_cast<std::int32_t>(prefix.size()) < size) {
    const auto g = static_cast<std::int32_t>(random() % static_cast<unsigned>(n / 2) + 1);
    if (std::find(prefix.begin(), prefix.end(), g) == prefix.end()) prefix.push_back(g);
  }
  return prefix;
}

TEST(BlockCover, FindsExactlyTheLastGeneratorsThatCover) {
  std::mt19937 random(11);
  for (int round = 0; round < 150; ++round) {
    // Rings near the bound of a few generators, where some last ones cover.
    const auto n = static_cast<std::int32_t>(random() % 600 + 128);
    const auto d = static_cast<std::int32_t>(random() % 6 + 1);
    const auto size = static_cast<std::int32_t>(random() % 3 + 1);
    ASSERT_TRUE(BlockLayout::Fits(n, d));
    const BlockLayout layout(n, d);
    BlockCover blocks(layout);
    BallCover cover(n, d, size);
    const std::int32_t words = n / 2 / 64 + 1;
    for (int prefixRound = 0; prefixRound < 4; ++prefixRound) {
      const List prefix = RandomPrefix(random, n, size);
      for (std::size_t i = 0; i < prefix.size(); ++i) {
        cover.Push(static_cast<std::int32_t>(i), prefix[i]);
      }
      blocks.Load(cover, size, prefix);
      // Candidates from a random first one on, each kept with chance 1/2.
      const auto first = static_cast<std::int32_t>(random() % static_cast<unsigned>(n / 2) + 1);
      std::vector<std::uint64_t> asked(layout.candidateWords());
      std::vector<std::uint64_t> expected(asked.size());
      for (std::int32_t c = first; c <= n / 2; ++c) {
        if (random() % 2 == 0) continue;
        asked[static_cast<std::size_t>(c / 64)] |= std::uint64_t{1} << (c % 64);
        if (cover.Covers(size, c))
          expected[static_cast<std::size_t>(c / 64)] |= std::uint64_t{1} << (c % 64);
      }
      const bool any = std::any_of(expected.begin(), expected.end(), [](auto w) { return w != 0; });
      std::vector<std::uint64_t> exact = asked;
      ASSERT_EQ(blocks.Covering(exact.data(), first / 64, words), any) << "n=" << n << " d=" << d;
      ASSERT_EQ(exact, expected) << "n=" << n << " d=" << d << " first=" << first;
      // Stopped at two or fewer: those still hold every covering one.
      std::vector<std::uint64_t> few = asked;
      blocks.Covering(few.data(), first / 64, words, 2);
      int left = 0;
      for (std::size_t w = 0; w < few.size(); ++w) {
        ASSERT_EQ(few[w] & expected[w], expected[w]);
        left += std::popcount(few[w]);
      }
      ASSERT_TRUE(few == expected || left <= 2);
    }
  }
}

// The overlap of level d with level d - 1 turned by s, against a count of
// the residues themselves, for every s and bounds on both sides of it.
TEST(OverlapFilter, AllowsExactlyTheGeneratorsOfSmallOverlap) {
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 700 + 8);
    const auto d = static_cast<std::int32_t>(random() % 6 + 1);
    const auto size = static_cast<std::int32_t>(random() % std::min(4, n / 2) + 1);
    BallCover cover(n, d, size);
    const List prefix = RandomPrefix(random, n, size);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      cover.Push(static_cast<std::int32_t>(i), prefix[i]);
    }
    const auto has = [&](std::int32_t j, std::int64_t x) {
      const auto y = static_cast<std::int32_t>(x % n);
      return ((cover.LevelBits(size, j)[y >> 6] >> (y & 63)) & 1) != 0;
    };
    OverlapFilter filter(n);
    std::vector<std::uint64_t> allowed(filter.words(), ~std::uint64_t{0});
    const auto first = static_cast<std::int32_t>(random() % static_cast<unsigned>(n / 2 + 1));
    const auto most = static_cast<std::int64_t>(random() % 42) - 1;
    filter.Allowed(cover, size, first, most, allowed.data());
    for (std::int32_t s = first; s <= n / 2; ++s) {
      std::int64_t overlap = 0;
      for (std::int32_t y = 0; y < n; ++y) overlap += has(d - 1, y) && has(d, y + s);
      const bool kept = ((allowed[static_cast<std::size_t>(s) >> 6] >> (s & 63)) & 1) != 0;
      ASSERT_EQ(kept, overlap <= most) << "n=" << n << " d=" << d << " s=" << s;
    }
  }
}

// A later generator x of {1, second, s2, ...} is passed over exactly when,
// for an earlier generator s, s^-1 x (s a unit) or s x^-1 (x a unit) folds
// below second.
TEST(UnitClassMask, PassesOverExactlyTheGeneratorsOfASmallerMember) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 300 + 8);
    const auto depth = static_cast<std::int32_t>(random() % 4 + 3);
    if (n / 2 < depth + 2) continue;
    const UnitTables tables(n);
    List set = RandomPrefix(random, n, depth - 1);
    std::sort(set.begin() + 1, set.end());
    UnitClassMask mask(n, tables, depth);
    mask.Start(set[1]);
    for (std::int32_t p = 1; p < depth - 1; ++p) mask.Add(p, set[static_cast<std::size_t>(p)]);
    const std::int32_t second = set[1];
    for (std::int32_t x = 1; x <= n / 2; ++x) {
      bool smaller = false;
      for (const std::int32_t s : set) {
        const auto unit = [&](std::int32_t y) { return Gcd(y, n) == 1; };
        if (unit(s) && Fold(InverseMod(s, n) * x, n) < second) smaller = true;
        if (unit(x) && Fold(InverseMod(x, n) * s, n) < second) smaller = true;
      }
      if (smaller != mask.Excluded(depth - 1, x)) {
        // s = 1 and x < second is left out: later generators exceed second.
        ASSERT_TRUE(x < second) << "n=" << n << " x=" << x << " second=" << second;
      }
    }
  }
}

}  // namespace
}  // namespace circscan
