#include "best/best_pair.h"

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
#include "best/pair_lattice.h"
#include "best/ring_search.h"
#include "common/candidates.h"
#include "common/orbit.h"

namespace circscan {
namespace {

// Sets of one block: enough to make the atomic and the report rare.
constexpr std::size_t kBlock = 4096;

// The sets {g, s} of the part's tasks, one flat index over all of them.
struct PairList {
  std::vector<std::int32_t> firsts;
  std::vector<std::span<const std::int32_t>> seconds;
  std::vector<std::size_t> starts;  // flat index of each task's first set, then the total

  std::size_t size() const { return starts.back(); }
};

PairList PartsOf(const CandidatePlan& plan, const BestQuery& query) {
  PairList list;
  list.starts.push_back(0);
  for (std::size_t t = 0; t < plan.taskCount(query.ring); ++t) {
    if (!InShard(plan.n(), t, query.shard)) continue;
    const CandidatePlan::TaskParts parts = plan.Parts(t);
    list.firsts.push_back(parts.g);
    list.seconds.push_back(parts.later);
    list.starts.push_back(list.starts.back() + parts.later.size());
  }
  return list;
}

}  // namespace

bool BestPairOf(std::int32_t n, const BestQuery& query, const RunHooks& hooks,
                std::optional<BestRow>& row) {
  const CandidatePlan plan(n, 2);
  const PairList list = PartsOf(plan, query);
  const KeyCodec codec{query.by};
  std::atomic<std::uint64_t> ceiling{UINT64_MAX};
  std::mutex mutex;
  Tally total;
  total.keepClasses = query.all;
  const auto blocks = tbb::blocked_range<std::size_t>(0, list.size(), kBlock);
  tbb::parallel_for(blocks, [&](const tbb::blocked_range<std::size_t>& range) {
    if (hooks.Stopped()) return;
    // For a tile the short vectors leave unsettled: only a = +-b, which the
    // plan never lists, was seen to need it, but its answer must not depend
    // on that.
    std::optional<RingSearch> search;
    std::vector<std::int32_t> scratch;
    Tally local;
    local.keepClasses = query.all;
    auto task = static_cast<std::size_t>(
        std::upper_bound(list.starts.begin(), list.starts.end(), range.begin()) -
        list.starts.begin() - 1);
    for (std::size_t i = range.begin(); i != range.end(); ++i) {
      while (i >= list.starts[task + 1]) ++task;
      const std::int32_t g = list.firsts[task];
      const std::int32_t set[2] = {g, list.seconds[task][i - list.starts[task]]};
      if (g != 1 && !Connects(n, set)) continue;
      std::optional<RingDistances> result = PairDistances(n, set[0], set[1]);
      const std::uint64_t now = ceiling.load(std::memory_order_relaxed);
      if (result && codec.Pack(*result) > now) continue;
      const OrbitInfo orbit = ExamineOrbit(n, plan.phi(), set, scratch);
      if (!orbit.smallest) continue;
      if (!result) {
        if (!search) search.emplace(n, 2, hooks.stop);
        result = search->Run(set, codec.Unpack(now));
        if (!result) continue;
      }
      const std::uint64_t key = codec.Pack(*result);
      local.Add(key, *result, query.ring ? RingClassSize(n, set) : orbit.size, set);
      LowerTo(ceiling, key);
    }
    if (hooks.progress != nullptr) {
      hooks.progress->done += range.size();
      hooks.progress->work += range.size();
    }
    const std::lock_guard lock(mutex);
    total.Add(local);
  });
  if (hooks.Stopped()) return false;
  if (total.count == 0) {
    row.reset();
    return true;
  }
  std::sort(total.classes.begin(), total.classes.end());
  row = BestRow{n,
                2,
                query.by,
                std::move(total.smallest),
                total.result.diameter,
                total.result.sum,
                total.count,
                std::move(total.classes)};
  return true;
}

}  // namespace circscan
