// The searches as first written: every orbit's smallest set goes through a
// full ring search. Slower, but simple enough to trust, so the tests compare
// the faster searches with it and the benchmark measures them side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "query.h"

namespace circscan::reference {

std::vector<BestRow> FindBest(const BestQuery& query);
std::vector<LargestRow> FindLargest(const LargestQuery& query);

// The smallest set of k generators with diameter at most d on N = n, or
// none: one N of FindLargest, for checking a record's N above its answer.
// With the half turn (n even) the k generators lie below n/2 and n/2 is
// added to each set searched, and to the set returned.
std::optional<std::vector<std::int32_t>> FirstWithin(std::int32_t n, std::int32_t k, std::int32_t d,
                                                     bool halfTurn = false);

}  // namespace circscan::reference
