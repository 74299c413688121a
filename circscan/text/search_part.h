// The search and the part of it that a shard file or a checkpoint belongs
// to, and which units of work that part can hold.
#pragma once

#include <cstdint>
#include <functional>

#include "query.h"

namespace circscan {

struct SearchPart {
  bool best = true;  // best --n from..to, or largest --diameter from..to
  std::int32_t k = 0;
  By by = By::kDiameter;  // best only
  std::int32_t from = 0;
  std::int32_t to = 0;
  Shard shard;
  bool ring = false;      // only sets holding generator 1
  bool all = false;       // best: every optimal set
  bool halfTurn = false;  // largest: odd degree 2k + 1, n/2 besides k generators
  friend bool operator==(const SearchPart&, const SearchPart&) = default;
};

SearchPart PartOf(const BestQuery& query);
SearchPart PartOf(const LargestQuery& query);
BestQuery BestQueryOf(const SearchPart& part);
LargestQuery LargestQueryOf(const SearchPart& part);

// best: N lies in the range and has room for k generators.
bool HoldsBestN(const SearchPart& part, std::int32_t n);
// largest: d lies in the range and N is one of those this part counts down
// from the lattice bound of d (even ones only with the half turn).
bool HoldsLargestN(const SearchPart& part, std::int32_t d, std::int32_t n);
// largest: how many vertex counts this part searches for d, down to the
// smallest with room for k generators (and n/2 besides them).
std::int32_t LargestUnitCount(const SearchPart& part, std::int32_t d);
// largest: the smallest vertex count this part searches for d, the last it
// reaches when none of them has a set; 0 when it searches none.
std::int32_t LargestLastCount(const SearchPart& part, std::int32_t d);

// The units a part of a shard file accounts for, each with a row or a line
// saying it has no set: best, every N of the range with room for k
// generators; largest, every d of the range for which the part searches
// some vertex count. Calls visit(unit) in ascending order until it returns
// false; returns false when it did.
bool ForEachPartUnit(const SearchPart& part, const std::function<bool(std::int32_t)>& visit);

}  // namespace circscan
