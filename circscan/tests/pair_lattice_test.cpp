// The lattice tile of two generators against a queue search written here,
// on every pair of every small N and on drawn pairs of large ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "best/pair_lattice.h"

namespace circscan {
namespace {

// D and the sum of distances from 0 by a breadth-first search over the
// steps +-a, +-b; empty when some vertex is out of reach.
std::optional<RingDistances> QueueSearch(std::int32_t n, std::int32_t a, std::int32_t b) {
  std::vector<std::int32_t> distance(static_cast<std::size_t>(n), -1);
  std::vector<std::int32_t> queue{0};
  queue.reserve(static_cast<std::size_t>(n));
  distance[0] = 0;
  RingDistances result;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t v = queue[head];
    const std::int32_t d = distance[static_cast<std::size_t>(v)];
    result.diameter = d;
    result.sum += d;
    for (const std::int64_t step : {a, -a, b, -b}) {
      const auto next = static_cast<std::size_t>(((v + step) % n + n) % n);
      if (distance[next] >= 0) continue;
      distance[next] = d + 1;
      queue.push_back(static_cast<std::int32_t>(next));
    }
  }
  if (queue.size() != static_cast<std::size_t>(n)) return std::nullopt;
  return result;
}

struct Case {
  std::int32_t nFrom;
  std::int32_t nTo;
  // 0: every pair 1 <= a < b <= n/2; -1: every pair of residues, including
  // 0, equal ones and those past n/2; else this many pairs drawn.
  std::int32_t pairs;
  bool ring;  // drawn pairs are {1, b}
};

TEST(PairDistances, MatchesAQueueSearch) {
  const std::vector<Case> cases{
      {2, 48, -1, false},
      {4, 200, 0, false},
      // Around a byte of distance, where the ring bound stops, and large N:
      // primes, powers of two, many divisors, N/2 as a generator.
      {29000, 29003, 12, true},
      {50000, 50004, 12, false},
      {65536, 65536, 16, false},
      {99991, 99991, 16, true},
      {360360, 360360, 12, false},
      {999983, 999983, 6, true},
      {1000000, 1000000, 6, false},
  };
  std::mt19937_64 random(20240607);
  std::int64_t checked = 0;
  for (const Case& c : cases) {
    for (std::int32_t n = c.nFrom; n <= c.nTo; ++n) {
      std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
      if (c.pairs == -1) {
        for (std::int32_t a = 0; a < n; ++a) {
          for (std::int32_t b = 0; b < n; ++b) pairs.emplace_back(a, b);
        }
      } else if (c.pairs == 0) {
        for (std::int32_t a = 1; a <= n / 2; ++a) {
          for (std::int32_t b = a + 1; b <= n / 2; ++b) pairs.emplace_back(a, b);
        }
      } else {
        std::uniform_int_distribution<std::int32_t> half(1, n / 2);
        pairs.emplace_back(c.ring ? 1 : half(random), n / 2);
        while (pairs.size() < static_cast<std::size_t>(c.pairs)) {
          const std::int32_t a = c.ring ? 1 : half(random);
          const std::int32_t b = half(random);
          if (a != b && std::gcd(std::gcd(a, b), n) == 1) pairs.emplace_back(a, b);
        }
      }
      for (const auto& [a, b] : pairs) {
        const auto expected = QueueSearch(n, a, b);
        const auto found = PairDistances(n, a, b);
        const std::string name =
            "n=" + std::to_string(n) + " a=" + std::to_string(a) + " b=" + std::to_string(b);
        if (!expected) {
          EXPECT_FALSE(found) << name;
          continue;
        }
        // With a = +-b the lattice holds (1, -+1), ties fill whole regions
        // and a search answers instead.
        if ((a - b) % n == 0 || (a + b) % n == 0) {
          if (!found) continue;
        }
        ASSERT_TRUE(found) << name;
        ASSERT_EQ(*found, *expected) << name;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 300000);
}

}  // namespace
}  // namespace circscan
