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
  Walker(std::int32_t n, std::int32_t k, std::int32_t d, bool halfTurn) : units(n) {
    if (k >= 3 && BlockLayout::Fits(n, d)) layout.emplace(n, d, halfTurn);
  }
  SlackWalk Make(const CandidatePlan& plan, std::int32_t d, const RunHooks& hooks,
                 const std::atomic<std::size_t>& firstHit) const {
    return SlackWalk(plan, d, units, layout ? &*layout : nullptr, hooks, firstHit);
  }
  UnitTables units;
  std::optional<BlockLayout> layout;
};

namespace {

// The lattice points of Z^k within taxicab distance d >= 0, or empty past
// kMaxVertexCount.
std::optional<std::int32_t> LatticeBall(std::int32_t k, std::int32_t d) {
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

}  // namespace

std::optional<std::int32_t> LargestBound(std::int32_t k, std::int32_t d, bool halfTurn) {
  if (k < 1 || d < 1) return std::nullopt;
  const auto ball = LatticeBall(k, d);
  if (!ball || !halfTurn) return ball;
  // A shortest route takes the half turn at most once, since twice is 0:
  // the points within d without it, and those within d - 1 with it.
  const auto inner = LatticeBall(k, d - 1);
  if (!inner || *ball + *inner > kMaxVertexCount) return std::nullopt;
  return *ball + *inner;
}

std::optional<LargestCounts> LargestVertexCounts(std::int32_t k, std::int32_t d, bool halfTurn) {
  const auto bound = LargestBound(k, d, halfTurn);
  if (!bound) return std::nullopt;
  if (!halfTurn) return LargestCounts{*bound, std::max(kMinVertexCount, 2 * k), 1};
  return LargestCounts{*bound - *bound % 2, 2 * k + 2, 2};
}

std::optional<LargestMemory> LargestMemoryOf(std::int32_t k, std::int32_t d, bool halfTurn) {
  const auto counts = LargestVertexCounts(k, d, halfTurn);
  if (!counts) return std::nullopt;
  if (k == 1 || d == 1) return LargestMemory{};
  const auto n = static_cast<std::uint64_t>(counts->first);
  const auto levels = static_cast<std::uint64_t>(k + 1) * static_cast<std::uint64_t>(d + 1);
  LargestMemory memory;
  // BallCover: a level of about 2n + 320 bits and 8 words of padding, and
  // its count; UnitClassMask: k masks of n/2 bits, its stamps and at most
  // 64 MB of marks; OverlapFilter and SlackWalk: a few rows of n.
  const std::uint64_t level = (2 * n + 320) / 8 + 128;
  const std::uint64_t marks = std::min<std::uint64_t>((n / 2 + 1) * (n / 128 + 1) * 8, 64 << 20);
  memory.perThread = levels * (level + 12) + static_cast<std::uint64_t>(k + 2) * (n / 16 + 8) +
                     2 * n + marks + 16 * n;
  // UnitTables: three tables of n/2; BlockLayout at most 2^22 places and
  // their spread, and each thread's BlockCover as much again.
  memory.shared = 6 * n + (k >= 3 && BlockLayout::Fits(counts->first, d) ? (96 << 20) : 0);
  if (k >= 3 && BlockLayout::Fits(counts->first, d)) memory.perThread += 32 << 20;
  return memory;
}

std::vector<LargestRow> FindLargest(const LargestQuery& query, const RunHooks& hooks) {
  return largest_walk::Largest<SlackWalk>(query, hooks);
}

}  // namespace circscan
