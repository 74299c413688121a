/*
 * Converts best and largest queries to and from the SearchPart a shard file names, and decides
 * which units of work a part holds. For largest, a part takes every shard.count-th vertex count
 * stepping down from the lattice bound of d, starting shard.index - 1 steps below it.
 * HoldsLargestN, LargestUnitCount and LargestLastCount all derive from that one progression, and
 * ForEachPartUnit uses them to list a part's diameters.
 */
#include "search_part.h"

#include <algorithm>

#include "search.h"

namespace circscan {
SearchPart PartOf(const BestQuery& q) {
  return {true, q.k, q.by, q.nFrom, q.nTo, q.shard, q.ring, q.all};
}
SearchPart PartOf(const LargestQuery& q) {
  return {false, q.k, By::kDiameter, q.dFrom, q.dTo, q.shard, q.ring, false, q.halfTurn};
}
BestQuery BestQueryOf(const SearchPart& p) {
  return {p.from, p.to, p.k, p.by, p.shard, p.ring, p.all};
}
LargestQuery LargestQueryOf(const SearchPart& p) {
  return {p.k, p.from, p.to, p.shard, p.ring, p.halfTurn};
}

bool HoldsBestN(const SearchPart& part, std::int32_t n) {
  return part.best && n >= part.from && n <= part.to && n / 2 >= part.k;
}

bool HoldsLargestN(const SearchPart& part, std::int32_t d, std::int32_t n) {
  if (part.best || d < part.from || d > part.to) return false;
  const auto counts = LargestVertexCounts(part.k, d, part.halfTurn);
  if (!counts || n > counts->first || n < counts->lowest) return false;
  const std::int32_t below = counts->first - n;
  // Example: first 100, step 2, part 2/3: N = 98 is one step below and 1 % 3 == 1, so it holds; N
  // = 96 is two steps below (2 % 3 == 2), so it belongs to part 3.
  return below % counts->step == 0 &&
         below / counts->step % part.shard.count == part.shard.index - 1;
}

std::int32_t LargestUnitCount(const SearchPart& part, std::int32_t d) {
  const auto counts = LargestVertexCounts(part.k, d, part.halfTurn);
  if (!counts) return 0;
  const std::int32_t top = counts->first - counts->step * (part.shard.index - 1);
  if (top < counts->lowest) return 0;
  // With first 100, step 2, lowest 90 and part 2/3, top is 98 and (98 - 90) / 6 + 1 = 2 counts, 98
  // and 92; a top below lowest gives 0.
  return (top - counts->lowest) / (counts->step * part.shard.count) + 1;
}

std::int32_t LargestLastCount(const SearchPart& part, std::int32_t d) {
  const std::int32_t units = LargestUnitCount(part, d);
  if (units == 0) return 0;
  const auto counts = LargestVertexCounts(part.k, d, part.halfTurn);
  const std::int32_t top = counts->first - counts->step * (part.shard.index - 1);
  return top - (units - 1) * counts->step * part.shard.count;
}

bool ForEachPartUnit(const SearchPart& part, const std::function<bool(std::int32_t)>& visit) {
  for (std::int32_t unit = part.from; unit <= part.to; ++unit) {
    if (part.best) {
      if (unit / 2 < part.k) continue;
    } else if (LargestUnitCount(part, unit) == 0) {
      // The bound grows with d: past the largest N it stays past it.
      if (!LargestVertexCounts(part.k, unit, part.halfTurn)) break;
      continue;
    }
    if (!visit(unit)) return false;
  }
  return true;
}

}  // namespace circscan
