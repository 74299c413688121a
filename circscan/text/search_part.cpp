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
  return below % counts->step == 0 &&
         below / counts->step % part.shard.count == part.shard.index - 1;
}

std::int32_t LargestUnitCount(const SearchPart& part, std::int32_t d) {
  const auto counts = LargestVertexCounts(part.k, d, part.halfTurn);
  if (!counts) return 0;
  const std::int32_t top = counts->first - counts->step * (part.shard.index - 1);
  if (top < counts->lowest) return 0;
  return (top - counts->lowest) / (counts->step * part.shard.count) + 1;
}

}  // namespace circscan
