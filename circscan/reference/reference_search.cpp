// The searches as first written (see reference_search.h): for each N, every
// set that is the smallest member of its orbit gets a ring search, abandoned
// once the lattice bound shows it cannot beat the best so far.
#include "reference/reference_search.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "best/best_tally.h"
#include "best/ring_search.h"
#include "common/candidates.h"
#include "common/orbit.h"
#include "search.h"

namespace circscan::reference {
namespace {

// Each range gets its own RingSearch, scratch and Tally, merged into total under the mutex when
// the range ends. ceiling holds the packed key of the best result so far, shared by all ranges so
// each search can give up on sets that cannot match it.
std::optional<BestRow> BestOf(std::int32_t n, const BestQuery& query) {
  const CandidatePlan plan(n, query.k);
  const KeyCodec codec{query.by};
  std::atomic<std::uint64_t> ceiling{UINT64_MAX};
  std::mutex mutex;
  Tally total;
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, plan.taskCount()), [&](const auto& range) {
    RingSearch search(n, query.k);
    std::vector<std::int32_t> scratch;
    Tally local;
    for (std::size_t t = range.begin(); t != range.end(); ++t) {
      if (!InShard(n, t, query.shard)) continue;
      plan.ForEachSet(t, [&](std::span<const std::int32_t> set) {
        const OrbitInfo orbit = ExamineOrbit(n, plan.phi(), set, scratch);
        // Returning true keeps ForEachSet enumerating; only the orbit's smallest member is
        // searched.
        if (!orbit.smallest) return true;
        const auto result = search.Run(set, codec.Unpack(ceiling.load(std::memory_order_relaxed)));
        if (!result) return true;
        const std::uint64_t key = codec.Pack(*result);
        local.Add(key, *result, orbit.size, set);
        LowerTo(ceiling, key);
        return true;
      });
    }
    const std::lock_guard lock(mutex);
    total.Add(local);
  });
  if (total.count == 0) return std::nullopt;
  return BestRow{n,
                 query.k,
                 query.by,
                 std::move(total.smallest),
                 total.result.diameter,
                 total.result.sum,
                 total.count};
}

}  // namespace

std::optional<std::vector<std::int32_t>> FirstWithin(std::int32_t n, std::int32_t k, std::int32_t d,
                                                     bool halfTurn) {
  const CandidatePlan plan(n, k, halfTurn);
  // Diameter first with an unbounded sum: any set reaching every vertex within d steps passes.
  const Ceiling ceiling{Order::kDiameterFirst, d, INT64_MAX};
  std::vector<std::vector<std::int32_t>> hits(plan.taskCount());
  std::atomic<std::size_t> firstHit{SIZE_MAX};
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, plan.taskCount()), [&](const auto& range) {
    RingSearch search(n, halfTurn ? k + 1 : k);
    std::vector<std::int32_t> scratch;
    std::vector<std::int32_t> full;
    for (std::size_t t = range.begin(); t != range.end(); ++t) {
      // t only grows within a range, so once past the earliest hit the rest of the range is
      // skipped.
      if (t > firstHit.load()) return;
      plan.ForEachSet(t, [&](std::span<const std::int32_t> set) {
        // A unit fixes n/2, so the orbit is that of the generators below it.
        if (!ExamineOrbit(n, plan.phi(), set, scratch).smallest) return true;
        full.assign(set.begin(), set.end());
        if (halfTurn) full.push_back(n / 2);
        if (!search.Run(full, ceiling)) return true;
        // Written before firstHit can name t, and read only after parallel_for returns.
        hits[t] = full;
        std::size_t current = firstHit.load();
        // Lowers firstHit to t unless another range already stored a smaller task. A failed
        // exchange reloads current for the next comparison.
        while (t < current && !firstHit.compare_exchange_weak(current, t)) {
        }
        // false ends this task's sets, so the first hit in lexicographic order is the one kept.
        return false;
      });
    }
  });
  const std::size_t first = firstHit.load();
  if (first == SIZE_MAX) return std::nullopt;
  return std::move(hits[first]);
}

std::vector<BestRow> FindBest(const BestQuery& query) {
  std::vector<BestRow> rows;
  for (std::int32_t n = query.nFrom; n <= query.nTo; ++n) {
    // Fewer than k candidates in 1..n/2 leave no set to search.
    if (n / 2 < query.k) continue;
    if (auto row = BestOf(n, query)) rows.push_back(std::move(*row));
  }
  return rows;
}

std::vector<LargestRow> FindLargest(const LargestQuery& query) {
  std::vector<LargestRow> rows;
  for (std::int32_t d = query.dFrom; d <= query.dTo; ++d) {
    const auto counts = LargestVertexCounts(query.k, d, query.halfTurn);
    // One d without vertex counts empties the whole answer.
    if (!counts) return {};
    // Shard i of M starts i - 1 steps below the first N and moves M steps at a time. With step 2,
    // M = 3 and i = 2, it tries first - 2, first - 8, first - 14 and so on.
    const std::int32_t stride = counts->step * query.shard.count;
    for (std::int32_t n = counts->first - counts->step * (query.shard.index - 1);
         n >= counts->lowest; n -= stride) {
      if (auto set = FirstWithin(n, query.k, d, query.halfTurn)) {
        rows.push_back({query.k, d, n, std::move(*set), query.halfTurn});
        // N falls, so the first N with a set is this shard's largest for d.
        break;
      }
    }
  }
  return rows;
}

}  // namespace circscan::reference
