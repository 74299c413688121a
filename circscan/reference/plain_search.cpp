// The plain search (see plain_search.h): no prefix distances, no sampled
// ceiling, no coverage tests; a skip test by the unit generators' inverses
// and a layer-by-layer search with the lattice bound at each layer's start.
#include "plain_search.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "best_tally.h"
#include "number_theory.h"
#include "orbit.h"
#include "ring_search.h"

namespace circscan::plain {
namespace {

// The k-dimensional lattice's spheres (points at taxicab distance exactly
// j), capped at n, summed from j = 1: ball[j] of them within j steps and
// weighted[j] the sum of their distances. Every sphere holds at least two
// points and every layer searched at least one vertex, so a filling from any
// layer ends within n layers.
struct LatticeFill {
  std::vector<std::int64_t> ball;
  std::vector<std::int64_t> weighted;

  LatticeFill(std::int32_t n, std::int32_t k)
      : ball(static_cast<std::size_t>(n) + 1), weighted(static_cast<std::size_t>(n) + 1) {
    std::int64_t sphere = 0;
    for (std::int64_t j = 1; j <= n; ++j) {
      // Spheres only grow with j (k >= 2) or stay at 2 (k = 1), so once one
      // holds n the rest do too.
      if (sphere < n) {
        // The sum over i of 2^i C(k, i) C(j - 1, i - 1).
        sphere = 0;
        std::int64_t chooseK = 1;  // C(k, i)
        std::int64_t chooseJ = 1;  // C(j - 1, i - 1)
        for (std::int64_t i = 1; i <= std::min<std::int64_t>(k, j) && sphere < n; ++i) {
          chooseK = chooseK * (k - i + 1) / i;
          if (i > 1) chooseJ = chooseJ * (j - i + 1) / (i - 1);
          // Each product below n times 2^i C(k, i) stays far below 2^63.
          sphere += std::min<std::int64_t>(
              n, chooseK * (std::int64_t{1} << i) * std::min<std::int64_t>(chooseJ, n));
        }
        sphere = std::min<std::int64_t>(sphere, n);
      }
      const auto at = static_cast<std::size_t>(j);
      ball[at] = ball[at - 1] + sphere;
      weighted[at] = weighted[at - 1] + sphere * j;
    }
  }
};

// One breadth-first search at a time on the residues 0..n/2 (v and n - v
// together), each holding the number of the last search that reached it, so
// nothing is cleared between sets.
class LayerSearch {
 public:
  LayerSearch(std::int32_t n, const LatticeFill& fill)
      : n_(n),
        half_(n / 2),
        fill_(fill),
        stamps_(static_cast<std::size_t>(n / 2) + 1),
        queue_(static_cast<std::size_t>(n / 2) + 1) {}

  std::optional<RingDistances> Run(std::span<const std::int32_t> set, const Ceiling& ceiling) {
    const std::uint64_t search = ++search_;
    stamps_[0] = search;
    queue_[0] = 0;
    std::size_t head = 0;
    std::size_t tail = 1;
    std::int64_t reached = 1;
    std::int64_t sum = 0;
    std::int32_t layer = 0;
    while (reached < n_) {
      if (Worse(layer, reached, sum, ceiling)) return std::nullopt;
      if (head == tail) return std::nullopt;  // another component holds the rest
      ++layer;
      const std::int64_t before = reached;
      const std::size_t end = tail;
      const auto visit = [&](std::int32_t y) {
        auto& stamp = stamps_[static_cast<std::size_t>(y)];
        if (stamp == search) return;
        stamp = search;
        queue_[tail++] = y;
        reached += y == 0 || 2 * y == n_ ? 1 : 2;
      };
      for (; head < end; ++head) {
        const std::int32_t x = queue_[head];
        for (const std::int32_t s : set) {
          const std::int32_t up = x + s;
          visit(up > half_ ? n_ - up : up);
          const std::int32_t down = x - s;
          visit(down < 0 ? -down : down);
        }
      }
      sum += (reached - before) * layer;
    }
    if (Worse(layer, reached, sum, ceiling)) return std::nullopt;
    return RingDistances{layer, sum};
  }

 private:
  // True when the vertices left, placed in the layers after `layer` as
  // densely as the lattice allows, already give a (D, sum) worse than the
  // ceiling; equal ones are kept.
  bool Worse(std::int32_t layer, std::int64_t reached, std::int64_t sum,
             const Ceiling& ceiling) const {
    if (ceiling.diameter == INT32_MAX && ceiling.sum == INT64_MAX) return false;
    const std::int64_t left = n_ - reached;
    std::int32_t last = layer;
    if (left > 0) {
      const auto from = static_cast<std::size_t>(layer);
      const std::int64_t target = fill_.ball[from] + left;
      const auto it = std::lower_bound(fill_.ball.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                       fill_.ball.end(), target);
      last = static_cast<std::int32_t>(it - fill_.ball.begin());
      const auto full = static_cast<std::size_t>(last - 1);
      sum += fill_.weighted[full] - fill_.weighted[from] + (target - fill_.ball[full]) * last;
    }
    if (ceiling.order == Order::kDiameterFirst) {
      return last > ceiling.diameter || (last == ceiling.diameter && sum > ceiling.sum);
    }
    return sum > ceiling.sum || (sum == ceiling.sum && last > ceiling.diameter);
  }

  std::int32_t n_;
  std::int32_t half_;
  const LatticeFill& fill_;
  std::uint64_t search_ = 0;
  std::vector<std::uint64_t> stamps_;
  std::vector<std::int32_t> queue_;
};

// False when s^-1 times the set, folded, is a smaller set for some unit
// generator s (the set starts with 1): its second-smallest element is
// compared first, and the whole set sorted only when that ties.
bool SmallestRingMember(std::int32_t n, std::span<const std::int32_t> set,
                        const std::vector<std::int32_t>& inverses,
                        std::vector<std::int32_t>& scratch) {
  const std::int32_t second = set[1];
  for (std::size_t j = 1; j < set.size(); ++j) {
    const std::int64_t inverse = inverses[static_cast<std::size_t>(set[j])];
    if (inverse == 0) continue;
    // The image of 1 is the inverse itself, that of s_j is 1.
    std::int64_t least = inverse;
    for (std::size_t i = 1; i < set.size(); ++i) {
      if (i != j) least = std::min<std::int64_t>(least, Fold(inverse * set[i], n));
    }
    if (least < second) return false;
    if (least > second) continue;
    scratch.clear();
    for (const std::int32_t s : set) scratch.push_back(Fold(inverse * s, n));
    std::sort(scratch.begin(), scratch.end());
    if (std::lexicographical_compare(scratch.begin(), scratch.end(), set.begin(), set.end())) {
      return false;
    }
  }
  return true;
}

// The sets of one first generator g: g = 1 (the ring sets), or for all sets
// a divisor g > 1 of n with the later generators among the non-units of
// gcd at least g. (A set whose first generator is a unit other than 1, or
// that holds a unit after a non-unit, is never the smallest of its class:
// the skip test drops it, so it is not enumerated.)
struct Family {
  std::int32_t g;
  std::vector<std::int32_t> rest;
};

// A thread's work: a family and the indices into its `rest` of the first two
// later generators (s2, s3), or of s2 alone for k = 2, or none for k = 1.
struct Lead {
  std::size_t family;
  std::size_t second;  // index of s2 (unused for k = 1)
  std::size_t offset;  // the first task number of this (family, s2)
  std::size_t thirds;  // tasks of this (family, s2): choices of s3, or 1
};

struct Plan {
  std::vector<Family> families;
  std::vector<Lead> leads;
  std::size_t tasks = 0;
};

Plan MakePlan(std::int32_t n, std::int32_t k, bool ring) {
  Plan plan;
  const std::int32_t half = n / 2;
  for (const std::int32_t g : Divisors(n)) {
    if (g > half || (ring && g > 1)) break;
    Family family{g, {}};
    for (std::int32_t x = g + 1; x <= half; ++x) {
      if (Gcd(x, n) >= g) family.rest.push_back(x);
    }
    const std::size_t m = family.rest.size();
    const auto free = static_cast<std::size_t>(k - 1);
    if (m < free) continue;
    const std::size_t f = plan.families.size();
    if (k == 1) {
      plan.leads.push_back({f, 0, plan.tasks, 1});
      plan.tasks += 1;
    }
    for (std::size_t i = 0; k >= 2 && i + free <= m; ++i) {
      // s3 runs from i + 1 to m - (k - 2), leaving room for k - 3 more.
      const std::size_t thirds = k == 2 ? 1 : m - (free - 1) - i;
      plan.leads.push_back({f, i, plan.tasks, thirds});
      plan.tasks += thirds;
    }
    plan.families.push_back(std::move(family));
  }
  return plan;
}

// Calls visit(set) for each set of task t, in lexicographic order.
template <typename Visit>
void ForEachSet(const Plan& plan, std::int32_t k, std::size_t t, std::vector<std::int32_t>& set,
                Visit visit) {
  const auto it = std::upper_bound(plan.leads.begin(), plan.leads.end(), t,
                                   [](std::size_t x, const Lead& l) { return x < l.offset; });
  const Lead& lead = *(it - 1);
  const Family& family = plan.families[lead.family];
  const auto& rest = family.rest;
  set.assign(1, family.g);
  if (k == 1) {
    visit(std::span<const std::int32_t>(set));
    return;
  }
  set.push_back(rest[lead.second]);
  if (k == 2) {
    visit(std::span<const std::int32_t>(set));
    return;
  }
  const std::size_t third = lead.second + 1 + (t - lead.offset);
  set.push_back(rest[third]);
  const auto free = static_cast<std::size_t>(k - 3);
  std::vector<std::size_t> index(free);
  for (std::size_t i = 0; i < free; ++i) index[i] = third + 1 + i;
  set.resize(static_cast<std::size_t>(k));
  while (true) {
    for (std::size_t i = 0; i < free; ++i) set[3 + i] = rest[index[i]];
    visit(std::span<const std::int32_t>(set));
    std::size_t i = free;
    while (i > 0 && index[i - 1] == rest.size() - free + (i - 1)) --i;
    if (i == 0) return;
    ++index[i - 1];
    for (std::size_t j = i; j < free; ++j) index[j] = index[j - 1] + 1;
  }
}

bool Connected(std::int32_t n, std::span<const std::int32_t> set) {
  std::int64_t g = n;
  for (const std::int32_t s : set) g = Gcd(g, s);
  return g == 1;
}

struct ThreadState {
  ThreadState(std::int32_t n, const LatticeFill& fill, bool all) : search(n, fill) {
    tally.keepClasses = all;
  }
  LayerSearch search;
  Tally tally;
  std::vector<std::int32_t> set;
  std::vector<std::int32_t> scratch;
};

std::optional<BestRow> BestOf(std::int32_t n, const BestQuery& query) {
  const Plan plan = MakePlan(n, query.k, query.ring);
  if (plan.tasks == 0) return std::nullopt;
  const LatticeFill fill(n, query.k);
  const std::vector<std::int32_t> inverses = FoldedInverses(n);
  const std::int64_t phi = Totient(n);
  const KeyCodec codec{query.by};
  std::atomic<std::uint64_t> ceiling{UINT64_MAX};
  tbb::enumerable_thread_specific<ThreadState> states(n, std::cref(fill), query.all);
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, plan.tasks), [&](const auto& range) {
    ThreadState& state = states.local();
    for (std::size_t t = range.begin(); t != range.end(); ++t) {
      if (!InShard(n, t, query.shard)) continue;
      ForEachSet(plan, query.k, t, state.set, [&](std::span<const std::int32_t> set) {
        const bool unit = set[0] == 1;
        std::uint64_t size = 0;
        if (unit) {
          if (set.size() > 1 && !SmallestRingMember(n, set, inverses, state.scratch)) return;
        } else {
          if (!Connected(n, set)) return;
          const OrbitInfo orbit = ExamineOrbit(n, phi, set, state.scratch);
          if (!orbit.smallest) return;
          size = orbit.size;
        }
        const std::uint64_t best = ceiling.load(std::memory_order_relaxed);
        const auto result = state.search.Run(set, codec.Unpack(best));
        if (!result) return;
        const std::uint64_t key = codec.Pack(*result);
        // Worse than the best found meanwhile: not worth its class size.
        if (key > ceiling.load(std::memory_order_relaxed)) return;
        if (unit) {
          size = query.ring ? RingClassSize(n, set) : ExamineOrbit(n, phi, set, state.scratch).size;
        }
        state.tally.Add(key, *result, size, set);
        LowerTo(ceiling, key);
      });
    }
  });
  Tally total;
  total.keepClasses = query.all;
  for (const ThreadState& state : states) total.Add(state.tally);
  if (total.count == 0) return std::nullopt;
  std::sort(total.classes.begin(), total.classes.end());
  return BestRow{n,
                 query.k,
                 query.by,
                 std::move(total.smallest),
                 total.result.diameter,
                 total.result.sum,
                 total.count,
                 std::move(total.classes)};
}

}  // namespace

std::vector<BestRow> FindBest(const BestQuery& query) {
  if (query.nFrom < kMinVertexCount || query.nTo < query.nFrom || query.nTo > kMaxVertexCount ||
      query.k < 1 || query.shard.count < 1 || query.shard.index < 1 ||
      query.shard.index > query.shard.count) {
    return {};
  }
  const auto count = static_cast<std::size_t>(query.nTo - query.nFrom + 1);
  std::vector<std::optional<BestRow>> rows(count);
  tbb::parallel_for(std::size_t{0}, count, [&](std::size_t i) {
    const auto n = static_cast<std::int32_t>(query.nFrom + static_cast<std::int32_t>(i));
    if (n / 2 >= query.k) rows[i] = BestOf(n, query);
  });
  std::vector<BestRow> found;
  for (auto& row : rows) {
    if (row) found.push_back(std::move(*row));
  }
  return found;
}

}  // namespace circscan::plain
