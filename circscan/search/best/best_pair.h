// The best set of one N with two generators, where the lattice gives every
// set's D and sum at once (pair_lattice.h): no coverage test, bound or
// sampled ceiling pays for itself, and the sets of one task are many (all
// of N/2 for the ring), so they are dealt to the threads in blocks.
#pragma once

#include <cstdint>
#include <optional>

#include "query.h"

namespace circscan {

// False when a stop cut the search short. Otherwise `row` is N's row for
// this part of the search, empty when the part has no set; it equals what
// the search of any k gives, counts and `classes` included.
bool BestPairOf(std::int32_t n, const BestQuery& query, const RunHooks& hooks,
                std::optional<BestRow>& row);

}  // namespace circscan
