// The largest N with a set of diameter at most d: N downward from the
// lattice bound, and for each N the sets in lexicographic order, so the first
// set whose ball of radius d covers the ring is the answer for that N.
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "candidates.h"
#include "cover_walk.h"
#include "orbit.h"
#include "previous_largest.h"
#include "search.h"
#include "slack_walk.h"

namespace circscan {
namespace {

// A unit of work that a stop may leave unfinished; its answer is then unknown.
struct Outcome {
  bool finished = false;
  std::optional<std::vector<std::int32_t>> set;
};

// Each task's walk, one walk per thread; `Walk` is SlackWalk, or CoverWalk
// for the search as it was before the slack bound.
template <typename Walk>
struct Walker;

template <>
struct Walker<SlackWalk> {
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

template <>
struct Walker<CoverWalk> {
  Walker(std::int32_t n, std::int32_t k, std::int32_t, bool)
      : inverses(FoldedInverses(n)),
        quotients(k > 2 ? FoldedQuotients(n, inverses) : std::vector<std::uint16_t>{}) {}
  CoverWalk Make(const CandidatePlan& plan, std::int32_t d, const RunHooks& hooks,
                 const std::atomic<std::size_t>& firstHit) const {
    return CoverWalk(plan, d, inverses, quotients, hooks, firstHit);
  }
  std::vector<std::int32_t> inverses;
  std::vector<std::uint16_t> quotients;
};

// The smallest set (over the whole space, not only orbit representatives) of
// diameter at most d: it is the smallest member of its orbit, so it is the
// first set of the plan, in lexicographic order, whose ball of radius d
// holds every vertex. With the half turn the plan's sets are the k
// generators below n/2, and the walks' balls hold n/2 from the start.
template <typename Walk>
Outcome FirstWithin(std::int32_t n, std::int32_t k, std::int32_t d, bool ring, bool halfTurn,
                    const RunHooks& hooks) {
  const CandidatePlan plan(n, k, halfTurn);
  // Ring sets are the first tasks, and the smallest member of a ring set's
  // orbit holds 1 as well, so the walk's pruning stays sound within them.
  const std::size_t tasks = plan.taskCount(ring);
  const Walker<Walk> walker(n, k, d, halfTurn);
  std::vector<std::vector<std::int32_t>> hits(tasks);
  std::atomic<std::size_t> firstHit{SIZE_MAX};
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, tasks), [&](const auto& range) {
    Walk walk = walker.Make(plan, d, hooks, firstHit);
    for (std::size_t t = range.begin(); t != range.end(); ++t) {
      if (t > firstHit.load(std::memory_order_relaxed) || hooks.Stopped()) return;
      auto result = walk.Run(t);
      if (result.cut) return;
      if (!result.set) continue;
      hits[t] = std::move(*result.set);
      std::size_t current = firstHit.load();
      while (t < current && !firstHit.compare_exchange_weak(current, t)) {
      }
      return;
    }
  });
  // A stop may have cut short a task before the first hit.
  if (hooks.Stopped()) return {};
  const std::size_t first = firstHit.load();
  if (first == SIZE_MAX) return {true, std::nullopt};
  if (halfTurn) hits[first].push_back(n / 2);
  return {true, std::move(hits[first])};
}

template <typename Walk>
std::vector<LargestRow> Largest(const LargestQuery& query, const RunHooks& hooks) {
  std::vector<LargestRow> rows;
  if (query.dFrom < 1 || query.dTo < query.dFrom || query.shard.count < 1 ||
      query.shard.index < 1 || query.shard.index > query.shard.count) {
    return rows;
  }
  for (std::int32_t d = query.dFrom; d <= query.dTo; ++d) {
    const auto counts = LargestVertexCounts(query.k, d, query.halfTurn);
    if (!counts) return {};
    // Shards take every count-th N counted down from the bound.
    const std::int32_t stride = counts->step * query.shard.count;
    for (std::int32_t n = counts->first - counts->step * (query.shard.index - 1);
         n >= counts->lowest; n -= stride) {
      if (hooks.largestKnownEmpty && hooks.largestKnownEmpty(d, n)) continue;
      if (hooks.progress != nullptr) hooks.progress->vertexCount = n;
      Outcome outcome = FirstWithin<Walk>(n, query.k, d, query.ring, query.halfTurn, hooks);
      if (!outcome.finished) return rows;
      if (hooks.largestDone) hooks.largestDone(d, n, outcome.set);
      if (outcome.set) {
        rows.push_back({query.k, d, n, std::move(*outcome.set), query.halfTurn});
        break;
      }
    }
  }
  return rows;
}

}  // namespace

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

std::vector<LargestRow> FindLargest(const LargestQuery& query, const RunHooks& hooks) {
  return Largest<SlackWalk>(query, hooks);
}

std::vector<LargestRow> previous::FindLargest(const LargestQuery& query, const RunHooks& hooks) {
  return Largest<CoverWalk>(query, hooks);
}

}  // namespace circscan
