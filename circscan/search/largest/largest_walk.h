// The walk of `largest` over N and the tasks of each N, for any walk of a
// task's sets: the search itself runs SlackWalk, and the comparison searches
// the walks it replaced.
#pragma once

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/candidates.h"
#include "search.h"

namespace circscan::largest_walk {

// A unit of work that a stop may leave unfinished; its answer is then unknown.
struct Outcome {
  bool finished = false;
  std::optional<std::vector<std::int32_t>> set;
};

// Each task's walk, one walk per thread: a specialisation for each kind of
// walk builds what its walks share for one N and d.
template <typename Walk>
struct Walker;

// The smallest set (over the whole space, not only orbit representatives) of
// diameter at most d: it is the smallest member of its orbit, so it is the
// first set of the plan, in lexicographic order, whose ball of radius d
// holds every vertex. With the half turn the plan's sets are the k
// generators below n/2, and the walks' balls hold n/2 from the start.
// The questions a formula answers exactly, in O(1) memory, where the walk's
// levels would cost (d + 1) (k + 1) rows of n bits. One generator: every
// connected {s} is the n-cycle, of diameter n/2, and {1} is the first set;
// with the half turn, {s, n/2} is the Moebius ladder of {1, n/2} when s is a
// unit (s^-1 fixes n/2), the prism of {2, n/2} when gcd(s, n) = 2, or not
// connected, and the ladder reaches within d steps the residues x with
// min(x, n/2 + 1 - x) <= d, all of them when n/2 <= 2d, while the prism needs
// (n/2 + 1)/2 steps, more than d there. Diameter 1: the complete graph,
// {1..k} (with n/2) when the set's 2k (+1) neighbours are the other n - 1
// vertices or more, and no set otherwise.
inline std::optional<Outcome> Settled(std::int32_t n, std::int32_t k, std::int32_t d,
                                      bool halfTurn) {
  if (d == 1) {
    if (2 * k + (halfTurn ? 2 : 1) < n || k > n / 2 - (halfTurn ? 1 : 0)) return Outcome{true, {}};
    std::vector<std::int32_t> set;
    for (std::int32_t s = 1; s <= k; ++s) set.push_back(s);
    if (halfTurn) set.push_back(n / 2);
    return Outcome{true, std::move(set)};
  }
  if (k == 1 && !halfTurn) {
    if (n / 2 > d) return Outcome{true, {}};
    return Outcome{true, std::vector<std::int32_t>{1}};
  }
  if (k == 1 && halfTurn && n >= 4) {
    if (n / 2 > 2 * d) return Outcome{true, {}};
    return Outcome{true, std::vector<std::int32_t>{1, n / 2}};
  }
  return std::nullopt;
}

template <typename Walk>
Outcome FirstWithin(std::int32_t n, std::int32_t k, std::int32_t d, bool ring, bool halfTurn,
                    const RunHooks& hooks) {
  if (auto settled = Settled(n, k, d, halfTurn)) return std::move(*settled);
  const CandidatePlan plan(n, k, halfTurn);
  // Ring sets are the first tasks, and the smallest member of a ring set's
  // orbit holds 1 as well, so the walk's pruning stays sound within them.
  const std::size_t tasks = plan.taskCount(ring);
  const Walker<Walk> walker(n, k, d, halfTurn);
  std::vector<std::vector<std::int32_t>> hits(tasks);
  std::atomic<std::size_t> firstHit{SIZE_MAX};
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, tasks), [&](const auto& range) {
    // A walk's ball may take hundreds of megabytes to clear: not after a stop.
    if (hooks.Stopped()) return;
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

}  // namespace circscan::largest_walk
