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

#include "common/ball_cover.h"
#include "common/number_theory.h"
#include "common/orbit.h"
#include "largest/block_cover.h"
#include "largest/overlap_filter.h"
#include "largest/unit_class_mask.h"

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

// A later generator x is passed over exactly when some unit u maps one
// generator of the prefix with x onto +-g and another, x or an earlier one,
// below the second: in families with a unit (g = 1) and without one, over
// rings with many divisors. Prefixes that are not the smallest of their
// class on their own are left out, as the walk leaves them.
TEST(UnitClassMask, PassesOverExactlyTheGeneratorsOfASmallerMember) {
  std::mt19937 random(3);
  int checked = 0;
  for (int round = 0; round < 600 && checked < 150; ++round) {
    const auto n = static_cast<std::int32_t>(random() % 300 + 8);
    const std::vector<std::int32_t> divisors = Divisors(n);
    const std::int32_t g = divisors[random() % (divisors.size() + 1) / 2];
    List family;
    for (std::int32_t x = g + 1; x <= n / 2; ++x) {
      if (Gcd(x, n) >= g) family.push_back(x);
    }
    const auto depth = static_cast<std::int32_t>(random() % 4 + 3);
    if (static_cast<std::int32_t>(family.size()) < depth + 1 || g > n / 2) continue;
    std::shuffle(family.begin(), family.end(), random);
    List set(family.begin(), family.begin() + depth - 2);
    std::sort(set.begin(), set.end());
    set.insert(set.begin(), g);
    const std::int32_t second = set[1];
    std::vector<std::int64_t> units;
    for (std::int64_t u = 1; u < n; ++u) {
      if (Gcd(u, n) == 1) units.push_back(u);
    }
    // Whether some u maps a member of `with` onto +-g and another below second.
    const auto earlier = [&](const List& with) {
      for (const std::int64_t u : units) {
        for (const std::int32_t e : with) {
          if (Fold(u * e, n) != g) continue;
          for (const std::int32_t f : with) {
            if (f != e && Fold(u * f, n) < second) return true;
          }
        }
      }
      return false;
    };
    if (earlier(set)) continue;
    ++checked;
    const UnitTables tables(n);
    UnitClassMask mask(n, tables, depth);
    ASSERT_TRUE(mask.Start(g, second));
    for (std::int32_t p = 1; p < depth - 1; ++p) mask.Add(p, set[static_cast<std::size_t>(p)]);
    for (std::int32_t x = second + 1; x <= n / 2; ++x) {
      if (Gcd(x, n) < g || std::find(set.begin(), set.end(), x) != set.end()) continue;
      List with = set;
      with.push_back(x);
      ASSERT_EQ(mask.Excluded(depth - 1, x), earlier(with))
          << "n=" << n << " g=" << g << " x=" << x << " second=" << second;
    }
  }
  EXPECT_EQ(checked, 150);
}

}  // namespace
}  // namespace circscan
