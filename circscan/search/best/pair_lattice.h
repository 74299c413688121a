// Two generators without a search. A walk of C_n(a, b) that takes x steps
// along a and y along b ends at x a + y b, so the distance of v is the least
// |x| + |y| over the points (x, y) with x a + y b = v (mod n): one coset of
// the lattice L = {(x, y) : x a + y b = 0 (mod n)}, of index n when the
// circulant is connected. Each coset's point of least |x| + |y| (ties broken
// by (x, y) in lexicographic order) is kept; these n points form a tile of the
// plane whose four quarters are bounded, level by level of |x| + |y|, by a
// few short vectors of L. The sum and the largest level then follow from
// sums of arithmetic series, in time independent of n.
#pragma once

#include <cstdint>
#include <optional>

#include "best/ring_search.h"

namespace circscan {

// D and the sum of distances from vertex 0 of C_n(a, b), a and b any
// residues, n >= 2. Empty when the circulant is not connected, or when the
// short vectors tried do not bound a tile of exactly n points (a = +-b,
// where ties fill whole regions): then a search must answer. An answer given
// is exact, since the tile counted holds the true one.
std::optional<RingDistances> PairDistances(std::int32_t n, std::int32_t a, std::int32_t b);

}  // namespace circscan
