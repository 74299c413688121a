// The three questions of circscan as functions without input or output.
// They run their loops in parallel on oneTBB's threads; the caller limits
// those with tbb::global_control.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "query.h"

namespace circscan {

// One row per N of the range that has a connected set (none for the others),
// ascending. With a shard, each row covers only that part of the search.
std::vector<BestRow> FindBest(const BestQuery& query, const RunHooks& hooks = {});

// One row per diameter of the range, ascending. With a shard, a row covers
// only that part's vertex counts and is missing when the part has none.
std::vector<LargestRow> FindLargest(const LargestQuery& query, const RunHooks& hooks = {});

// The bound from which `largest` searches N downward: the lattice points
// within taxicab distance d in k dimensions, sum over i of 2^i C(k,i) C(d,i);
// with the half turn (odd degree 2k + 1) those within d plus those within
// d - 1, the half turn taken once. Empty when it exceeds kMaxVertexCount.
std::optional<std::int32_t> LargestBound(std::int32_t k, std::int32_t d, bool halfTurn = false);

// The vertex counts `largest` searches for d, from `first` down to `lowest`
// by `step`: every N from the bound down to 2k (at least 3), or with the
// half turn the even N from the bound down to 2k + 2. Empty as the bound is.
struct LargestCounts {
  std::int32_t first = 0;
  std::int32_t lowest = 0;
  std::int32_t step = 1;
};
std::optional<LargestCounts> LargestVertexCounts(std::int32_t k, std::int32_t d, bool halfTurn);

// The memory `largest` takes for diameter d at its bound: `perThread` for
// each thread's walk (its ball's (k + 1)(d + 1) levels of about 2n bits, and
// the masks) and `shared` for the tables of one N. Both 0 where a formula
// answers (k = 1 or d = 1, see largest_walk.h) and empty where the bound is.
struct LargestMemory {
  std::uint64_t perThread = 0;
  std::uint64_t shared = 0;
};
std::optional<LargestMemory> LargestMemoryOf(std::int32_t k, std::int32_t d, bool halfTurn);

// Rows of the shards of one search combined into the rows of the whole search.
std::vector<BestRow> MergeBest(const std::vector<std::vector<BestRow>>& parts);
std::vector<LargestRow> MergeLargest(const std::vector<std::vector<LargestRow>>& parts);

struct Analysis {
  std::int32_t n = 0;
  std::vector<std::int32_t> generators;  // folded, sorted, without repeats or loops
  std::vector<std::int32_t> distances;   // from vertex 0, exact
  std::int32_t diameter = 0;
  std::int64_t sum = 0;
  double average() const { return static_cast<double>(sum) / static_cast<double>(n - 1); }
};

// Generators are read as velmar reads them (any integer, mod n, either sign)
// and kept folded into 1..n/2, ascending, without repeats or loops. An error
// text when n is out of 2..kMaxVertexCount or the circulant is not connected.
std::optional<std::vector<std::int32_t>> ConnectedGenerators(
    std::int32_t n, const std::vector<std::int32_t>& generators, std::string* error);

// Every set of a best row's optimal classes (BestQuery::all), listed in
// lexicographic order without holding them all: the row keeps only each
// class's smallest member, and the members are rebuilt a bucket at a time.
//
// Calls visit(set) for every member of the classes (every set u * S for a
// unit u, or with `ring` every ring set Fold(s^-1 * S) for a unit s of S),
// each once, in lexicographic order. Returns the number of sets visited.
std::uint64_t ForEachOptimalSet(std::int32_t n, bool ring,
                                const std::vector<std::vector<std::int32_t>>& classes,
                                const std::function<void(std::span<const std::int32_t>)>& visit);

// The same for a row of an --all search: one row per set, each with the
// row's figures and its count of sets; `classes` is left empty.
std::uint64_t ForEachOptimalRow(const BestRow& row, bool ring,
                                const std::function<void(const BestRow&)>& visit);

// The circulant of ConnectedGenerators in full.
std::optional<Analysis> Analyze(std::int32_t n, const std::vector<std::int32_t>& generators,
                                std::string* error);

}  // namespace circscan
