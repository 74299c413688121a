// The plain definitions, with no orbits and no early stops: every set of k
// generators in 1..n/2 and a queue search of each. The fast search must give
// exactly what these give. With the half turn (odd degree 2k + 1), every
// even n and every set of k generators in 1..n/2 - 1 with n/2 added.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "query.h"

namespace circscan::testing {

// With `ring`, only the sets holding 1.
std::optional<BestRow> BruteBest(std::int32_t n, std::int32_t k, By by, bool ring = false);
std::optional<LargestRow> BruteLargest(std::int32_t k, std::int32_t d, std::int32_t from,
                                       bool ring = false, bool halfTurn = false);
// The first set in lexicographic order of the sets {g, s2, ...} with
// gcd(s, n) >= g for every generator whose diameter is at most d (with the
// half turn: below n/2, and with n/2 added for the diameter, not returned).
std::optional<std::vector<std::int32_t>> BruteFirstCovering(std::int32_t n, std::int32_t k,
                                                            std::int32_t d, std::int32_t g,
                                                            bool halfTurn = false);
// Every set that reaches the best (D, sum), in lexicographic order.
std::vector<std::vector<std::int32_t>> BruteOptimalSets(std::int32_t n, std::int32_t k, By by,
                                                        bool ring);

// Each residue's distance from 0 by a queue search; -1 where unreached.
std::vector<std::int32_t> Distances(std::int32_t n, const std::vector<std::int32_t>& generators);

// D and sum of distances by a queue search; nullopt when not connected.
struct Plain {
  std::int32_t diameter;
  std::int64_t sum;
};
std::optional<Plain> PlainSearch(std::int32_t n, const std::vector<std::int32_t>& generators);

// `count` distinct generators of 1..n/2 drawn at random, ascending.
std::vector<std::int32_t> RandomGenerators(std::mt19937& random, std::int32_t n,
                                           std::int32_t count);

}  // namespace circscan::testing
