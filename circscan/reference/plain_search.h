// The plain exact search that network designers already have, as the
// yardstick `best` is measured against: every ring set 1 < s2 < ... < sk <=
// N/2 in lexicographic order, the sets a unit generator's inverse maps onto
// a smaller one skipped, and a breadth-first search of each of the others
// from vertex 0 (v and N - v together), stopped at the start of a layer once
// the sum so far plus the cheapest placement of the vertices left (the
// layers filled to the spheres of the k-dimensional lattice) is worse than
// the best found. Extended to first generators g > 1 it answers the search
// of all sets too. Only the tests and the benchmark link it.
#pragma once

#include <vector>

#include "query.h"

namespace circscan::plain {

// The rows FindBest gives for the same query (ring or all sets, by average
// or by diameter, counts and with `all` the classes), one per N with a
// connected set. A shard keeps every M-th of this search's own tasks, so
// only the merge of all parts equals FindBest's. Threads come from oneTBB.
std::vector<BestRow> FindBest(const BestQuery& query);

}  // namespace circscan::plain
