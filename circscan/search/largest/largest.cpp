// The largest N with a set of diameter at most d: N downward from the
// lattice bound, and for each N the sets in lexicographic order, so the first
// set whose ball of radius d covers the ring is the answer for that N.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/candidates.h"
#include "largest/largest_walk.h"
#include "largest/slack_walk.h"
#include "search.h"

namespace circscan {

template <>
struct largest_walk::Walker<SlackWalk> {
  // Blocks of last generators need a prefix of two generators or more.
  Walker(std::int32_t n, std::int32_t k, std::int32_t d) : units(n) {
    if (k >= 3 && BlockLayout::Fits(n, d)) layout.emplace(n, d);
  }
  SlackWalk Make(const CandidatePlan& plan, std::int32_t d, const RunHooks& hooks,
                 const std::atomic<std::size_t>& firstHit) const {
    return SlackWalk(plan, d, units, layout ? &*layout : nullptr, hooks, firstHit);
  }
  UnitTables units;
  std::optional<BlockLayout> layout;
};

std::optional<std::int32_t> LargestBound(std::int32_t k, std::int32_t d) {
  if (k < 1 || d < 1) return std::nullopt;
  // Every factor is checked against the cap before the next step, so no
  // product of three of them leaves 64 bits.
  std::uint64_t total = 0;
  std::uint64_t chooseK = 1;  // C(k, i)
  std::uint64_t chooseD = 1;  // C(d, i)
  std::uint64_t power = 1;    // 2^i
  for (std::int32_t i = 0; i <= std::min(k, d); ++i) {
    if (i > 0) {
      chooseK = chooseK * static_cast<unsigned>(k - i + 1) / static_cast<unsigned>(i);
      chooseD = chooseD * static_cast<unsigned>(d - i + 1) / static_cast<unsigned>(i);
      power *= 2;
    }
    total += power * chooseK * chooseD;
    if (total > kMaxVertexCount || chooseK > kMaxVertexCount || chooseD > kMaxVertexCount ||
        power > kMaxVertexCount) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(total);
}

std::vector<LargestRow> FindLargest(const LargestQuery& query, const RunHooks& hooks) {
  return largest_walk::Largest<SlackWalk>(query, hooks);
}

}  // namespace circscan
