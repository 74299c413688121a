// The best set for each N: every orbit's smallest member is searched, worse
// ones abandoned early, and the orbits that tie with the best are counted by
// their sizes. By diameter, a set whose ball of the best D so far misses a
// vertex is worse, and a coverage test tells so before any search.
#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "best/best_pair.h"
#include "best/best_tally.h"
#include "best/drop_order.h"
#include "best/layer_bound.h"
#include "best/relation_bound.h"
#include "best/ring_search.h"
#include "best/sampled_ceiling.h"
#include "best/sum_bound.h"
#include "best/unit_check.h"
#include "common/ball_cover.h"
#include "common/candidates.h"
#include "common/number_theory.h"
#include "common/orbit.h"
#include "search.h"

namespace circscan {
namespace {

// The levels of the ball of the current set's prefix (all but its last
// generator), rebuilt from the first generator that changed, and for a new
// radius from scratch.
class PrefixCover {
 public:
  explicit PrefixCover(std::int32_t n) : n_(n), words_(static_cast<std::size_t>(n) / 64 + 3) {}

  // True when the set's ball of the radius holds every vertex. Always true
  // where the levels would take too much memory to pay off.
  bool Within(std::int32_t radius, std::span<const std::int32_t> set) {
    const auto depth = static_cast<std::int32_t>(set.size()) - 1;
    if (static_cast<std::size_t>(radius + 1) * set.size() * words_ > kMaxWords) return true;
    if (!cover_ || cover_->radius() != radius) {
      cover_.emplace(n_, radius, depth);
      prefix_.clear();
    }
    std::size_t same = 0;
    while (same < prefix_.size() && prefix_[same] == set[same]) ++same;
    prefix_.resize(same);
    for (std::size_t p = same; p + 1 < set.size(); ++p) {
      cover_->Push(static_cast<std::int32_t>(p), set[p]);
      prefix_.push_back(set[p]);
    }
    return cover_->Covers(depth, set.back());
  }

 private:
  static constexpr std::size_t kMaxWords = std::size_t{1} << 20;
  std::int32_t n_;
  std::size_t words_;
  std::optional<BallCover> cover_;
  std::vector<std::int32_t> prefix_;
};

// By average: true when the set is certainly not the smallest of its class
// or its sum certainly exceeds `sum`, so it needs neither test nor search.
bool PassedOver(SumBound& sums, const std::vector<std::int32_t>& inverses, std::int64_t sum,
                std::span<const std::int32_t> set) {
  if (!sums.enabled()) return false;
  if (set[0] == 1 && !MayBeSmallest(sums.n(), set, inverses)) return true;
  return !sums.MayReach(sum, set);
}

// Sets of more generators than this go through the plain enumeration: the
// walk below recurses once per generator.
constexpr std::int32_t kMaxWalked = 16;

// The most the walk's prefix balls may take per thread.
constexpr std::size_t kMaxBallBytes = std::size_t{16} << 20;

// Whether the walk (below) takes the sets of k generators: from three on,
// where a prefix's first layers already tell most subtrees apart.
bool Walked(std::int32_t k) { return k >= 3 && k <= kMaxWalked; }

// Fold(s * c^-1) for a unit c, from FoldedQuotients where n has that table.
struct Turns {
  std::int32_t n;
  const std::vector<std::int32_t>& inverses;
  const std::vector<std::uint16_t>& quotients;
  std::size_t stride = static_cast<std::size_t>(n / 2) + 1;
  // 0 when c is not a unit.
  std::int32_t Inverse(std::int32_t c) const { return inverses[static_cast<std::size_t>(c)]; }
  std::int32_t Of(std::int32_t s, std::int32_t c, std::int32_t inverse) const {
    if (!quotients.empty()) {
      return quotients[static_cast<std::size_t>(s) * stride + static_cast<std::size_t>(c)];
    }
    return Fold(std::int64_t{inverse} * s, n);
  }
};

// With 1 in the set: false when s^-1 times the prefix, for a unit s of it,
// holds a generator below the prefix's second (`x`, the last generator, is
// new; the earlier ones were tested with it). Every set that extends the
// prefix then has a smaller member too.
bool PrefixMayBeSmallest(const Turns& turns, std::span<const std::int32_t> prefix) {
  const std::size_t position = prefix.size() - 1;
  const std::int32_t x = prefix[position];
  const std::int32_t second = prefix[1];
  for (std::size_t j = 1; j < position; ++j) {
    const std::int32_t inverse = turns.Inverse(prefix[j]);
    if (inverse != 0 && turns.Of(x, prefix[j], inverse) < second) return false;
  }
  const std::int32_t inverse = turns.Inverse(x);
  if (inverse == 0) return true;
  if (inverse < second) return false;  // the image of 1
  for (std::size_t j = 1; j < position; ++j) {
    if (turns.Of(prefix[j], x, inverse) < second) return false;
  }
  return true;
}

// With 1 in the set: whether it is the smallest member of its class, which
// is then the smallest ring set s^-1 S of its orbit (see orbit.h). The
// second-smallest generator of each s^-1 S is compared first; the member is
// sorted only when it ties.
bool SmallestWithOne(const Turns& turns, std::span<const std::int32_t> set,
                     std::vector<std::int32_t>& scratch) {
  const std::int32_t second = set[1];
  for (std::size_t j = 1; j < set.size(); ++j) {
    const std::int32_t inverse = turns.Inverse(set[j]);
    if (inverse == 0) continue;
    std::int32_t least = inverse;  // the image of 1; that of set[j] is 1
    for (std::size_t i = 1; i < set.size(); ++i) {
      if (i != j) least = std::min(least, turns.Of(set[i], set[j], inverse));
    }
    if (least > second) continue;
    if (least < second) return false;
    scratch.clear();
    for (const std::int32_t s : set) scratch.push_back(Fold(std::int64_t{inverse} * s, turns.n));
    std::sort(scratch.begin(), scratch.end());
    if (std::lexicographical_compare(scratch.begin(), scratch.end(), set.begin(), set.end())) {
      return false;
    }
  }
  return true;
}

// How often the layer bound dropped the prefixes of each length. Where it
// seldom does (a small ring, whose balls fill it within the lattice radius),
// its search of the prefix's layers costs more than the sets it drops, and
// only every 16th prefix keeps watching; dropping fewer sets keeps the
// search exact.
class BoundUsage {
 public:
  explicit BoundUsage(std::int32_t k)
      : tried_(static_cast<std::size_t>(k)), dropped_(tried_.size()), passed_(tried_.size()) {}
  bool Worth(std::size_t length) {
    if (tried_[length] < kFirst || 8 * dropped_[length] >= tried_[length]) return true;
    return ++passed_[length] % kWatchEvery == 0;
  }
  void Count(std::size_t length, bool dropped) {
    ++tried_[length];
    dropped_[length] += dropped ? 1 : 0;
  }

 private:
  static constexpr std::uint64_t kFirst = 64;
  static constexpr std::uint64_t kWatchEvery = 16;
  std::vector<std::uint64_t> tried_;
  std::vector<std::uint64_t> dropped_;
  std::vector<std::uint64_t> passed_;
};

// What the walk below keeps per level: the candidates each level kept, and
// for each candidate y of a level, those its own subtree kept under the
// same parent prefix (one bit per candidate, where n allows).
class WalkLevels {
 public:
  WalkLevels(std::int32_t n, std::int32_t k)
      : kept(static_cast<std::size_t>(k)),
        narrowed(kept.size()),
        words_(static_cast<std::size_t>(n / 2) / 64 + 1),
        keptBits_(kept.size()),
        rows_(kept.size()),
        stamps_(kept.size()),
        round_(kept.size()) {
    const auto candidates = static_cast<std::size_t>(n / 2) + 1;
    // The rows serve the levels from the fourth generator on.
    const std::size_t levels = k >= 5 ? static_cast<std::size_t>(k) - 4 : 0;
    if (levels * candidates * words_ * 8 > kMaxBytes) return;
    for (std::size_t q = 2; q < 2 + levels; ++q) {
      rows_[q].resize(candidates * words_);
      stamps_[q].assign(candidates, 0);
    }
  }

  // A level's call starts: the rows of its children's level are for
  // another parent prefix now.
  void Begin(std::size_t position) { ++round_[position]; }
  // The candidates kept under parent prefix + y at the next level.
  void Keep(std::size_t level, std::int32_t y, std::span<const std::int32_t> candidates) {
    if (rows_[level].empty()) return;
    std::uint64_t* row = Row(level, y);
    std::fill(row, row + words_, 0);
    for (const std::int32_t z : candidates) row[z / 64] |= std::uint64_t{1} << (z % 64);
    stamps_[level][static_cast<std::size_t>(y)] = round_[level];
  }
  // The z that may follow y on the level, as bits (those y's own subtree
  // has not dropped); null where not known.
  const std::uint64_t* Allowed(std::size_t level, std::int32_t y) const {
    if (rows_[level].empty() || stamps_[level][static_cast<std::size_t>(y)] != round_[level]) {
      return nullptr;
    }
    return Row(level, y);
  }

  // A level's kept candidates above the one it tries, as bits: cleared
  // when the level starts.
  std::uint64_t* ClearedBits(std::size_t level) {
    auto& bits = keptBits_[level];
    bits.assign(words_, 0);
    return bits.data();
  }

  std::vector<std::vector<std::int32_t>> kept;
  std::vector<std::vector<std::int32_t>> narrowed;
  // Whether the leaves' level narrows its candidates anyway, and reads the
  // row of the level above as it does.
  bool fuseRows = false;

 private:
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  std::uint64_t* Row(std::size_t level, std::int32_t y) {
    return &rows_[level][static_cast<std::size_t>(y) * words_];
  }
  const std::uint64_t* Row(std::size_t level, std::int32_t y) const {
    return &rows_[level][static_cast<std::size_t>(y) * words_];
  }
  std::size_t words_;
  std::vector<std::vector<std::uint64_t>> keptBits_;
  std::vector<std::vector<std::uint64_t>> rows_;
  std::vector<std::vector<std::uint64_t>> stamps_;
  std::vector<std::uint64_t> round_;
};

// Calls leaf(set) for every set of k generators that extends set[0..position)
// with candidates from `later` (ascending), skipping the sets of every
// longer prefix that drop(prefix) drops. A candidate x that drops prefix + x
// cannot join the set later either: the bounds and the unit test hold for
// every set that holds prefix + x, and so for every set holding any of its
// subsets. So each level tries its candidates from the last one down,
// keeping those that pass, and the subtree of each chooses among the kept
// ones above it alone; it starts at once, on the ball that drop has just
// built. Below the third generator the subtree of y also leaves out what the
// subtree of y one level up dropped: the parent prefix without its last
// generator, plus y. False once leaf has returned false.
template <typename Drop, typename Narrow, typename Leaf>
bool Descend(const Candidates& later, std::vector<std::int32_t>& set, std::size_t position,
             Drop& drop, Narrow& narrow, Leaf& leaf, WalkLevels& levels) {
  const std::size_t needed = set.size() - position;
  if (later.list.size() < needed) return true;
  const std::span<const std::int32_t> prefix(set.data(), position + 1);
  if (needed == 1) {
    for (const std::int32_t x : narrow(later)) {
      set[position] = x;
      if (!leaf(prefix)) return false;
    }
    return true;
  }
  levels.Begin(position);
  // Filled from its end, so that the kept ones above x stay ascending; as
  // bits too, for the leaves' level.
  auto& above = levels.kept[position];
  above.resize(later.list.size());
  std::size_t first = above.size();
  std::uint64_t* aboveBits = needed == 2 ? levels.ClearedBits(position) : nullptr;
  for (std::size_t i = later.list.size(); i-- > 0;) {
    const std::int32_t x = later.list[i];
    set[position] = x;
    if (drop(prefix)) continue;
    Candidates rest{std::span<const std::int32_t>(above.data() + first, above.size() - first),
                    aboveBits, levels.Allowed(position - 1, x)};
    // The leaves' level reads the row as it narrows its candidates anyway.
    if (rest.allowed != nullptr && (needed > 2 || !levels.fuseRows)) {
      rest = {AllowedOf(rest.list, rest.allowed, levels.narrowed[position]), nullptr, nullptr};
    }
    if (rest.list.size() + 1 >= needed &&
        !Descend(rest, set, position + 1, drop, narrow, leaf, levels)) {
      return false;
    }
    above[--first] = x;
    if (aboveBits != nullptr) aboveBits[x / 64] |= std::uint64_t{1} << (x % 64);
  }
  levels.Keep(position - 1, set[position - 1],
              std::span<const std::int32_t>(above.data() + first, above.size() - first));
  return true;
}

// The expected cost of one set of n, in units of a set of a small n: with
// one generator the search walks n / 2 levels; with more, the few sets that
// reach a search cost in proportion to n.
std::uint64_t SetWeight(std::int32_t n, std::int32_t k) {
  if (k == 2) return 1;  // the lattice's tile, in time independent of n
  const auto size = static_cast<std::uint64_t>(n);
  return k == 1 ? 1 + size / 4 : 1 + size / 1024;
}

// Sets between reports of progress.
constexpr std::uint64_t kReportEvery = 4096;

// A unit of work that a stop may leave unfinished; its row is then unknown.
struct Outcome {
  bool finished = false;
  std::optional<BestRow> row;
};

// What one thread of BestOf keeps from task to task.
struct Worker {
  Worker(std::int32_t n, std::int32_t k, bool walked, bool all, DropOrder& order)
      : cover(n),
        closer(n),
        ringsFit(walked && RingsFit(layers.emplace(n, k), k, n)),
        levels(n, k),
        usage(k),
        below(static_cast<std::size_t>(k) + 1),
        choice(order) {
    local.keepClasses = all;
  }

  // The balls' bits take (radius + 1) k rows of about 2n bits; past a few
  // megabytes (three generators on rings of hundreds of thousands) the walk
  // goes without the layer bound.
  static bool RingsFit(const LayerBound& layers, std::int32_t k, std::int32_t n) {
    const auto rows =
        static_cast<std::size_t>(layers.latticeRadius() + 1) * static_cast<std::size_t>(k);
    return rows * (2 * static_cast<std::size_t>(n) + 1024) / 8 <= kMaxBallBytes;
  }

  // Built on the first set that needs a search: its tables cost O(n), which
  // matters where a whole N holds one such set.
  std::optional<RingSearch> search;
  PrefixCover cover;
  PrefixCover closer;
  std::optional<SumBound> sums;
  std::optional<LayerBound> layers;
  std::optional<BallCover> rings;
  bool ringsFit;
  std::vector<std::int32_t> balls;
  WalkLevels levels;
  BoundUsage usage;
  // below[i]: the least sum below the lattice radius the prefix of length i
  // allows (see LayerBound::belowRadius), 0 where unknown.
  std::vector<std::int64_t> below;
  std::vector<std::int32_t> scratch;
  std::vector<std::int32_t> set;
  // Built once per thread, kept only where some ceiling leaves out a last
  // generator.
  std::optional<RelationBound> relations;
  bool relationsTried = false;
  std::vector<std::int32_t> unrelated;
  // From four generators on, the shares (see LayerBound::Shares) of each
  // candidate x of the level above the leaves, as the prefix it ends; and
  // the ball sizes they come from.
  std::vector<LayerBound::Shares> shares;
  std::vector<std::int32_t> parentBalls;
  std::vector<std::int32_t> ownBalls;
  // The lag allowed below the lattice radius, for the ceiling's sum.
  std::int64_t lagFor = -1;
  std::int64_t lagAllowed = 0;
  DropOrder::Local choice;
  Tally local;
};

Outcome BestOf(std::int32_t n, const BestQuery& query, const RunHooks& hooks) {
  if (query.k == 2) {
    Outcome outcome;
    outcome.finished = BestPairOf(n, query, hooks, outcome.row);
    return outcome;
  }
  const CandidatePlan plan(n, query.k);
  const KeyCodec codec{query.by};
  std::vector<std::size_t> mine;
  for (std::size_t t = 0; t < plan.taskCount(query.ring); ++t) {
    if (InShard(n, t, query.shard)) mine.push_back(t);
  }
  // By average, a sample's best sum lets the bound drop sets from the start;
  // the walk's layer bound drops subtrees by either order.
  const bool bySum = query.by == By::kAverage && query.k > 1;
  const bool walked = Walked(query.k);
  std::atomic<std::uint64_t> ceiling{bySum || walked ? SampledCeiling(plan, mine, codec, hooks.stop)
                                                     : UINT64_MAX};
  const std::vector<std::int32_t> inverses =
      bySum || walked ? FoldedInverses(n) : std::vector<std::int32_t>{};
  const std::vector<std::uint16_t> quotients =
      walked ? FoldedQuotients(n, inverses) : std::vector<std::uint16_t>{};
  const Turns turns{n, inverses, quotients};
  // The orbit test and the sum bound drop sets in either order: with three
  // generators the bound's vectors run over a large ring and the test is
  // cheaper; with more, the test's k^2 turns cost more than the few vectors.
  const bool orbitFirst = query.k == 3;
  // Beyond the lattice radius or lagging below it: which test drops more.
  DropOrder order;
  Tally total;
  total.keepClasses = query.all;
  const std::uint64_t weight = SetWeight(n, query.k);
  const auto report = [&](std::uint64_t sets) {
    if (hooks.progress == nullptr) return;
    hooks.progress->done += sets;
    hooks.progress->work += sets * weight;
  };
  // Each thread keeps its tables, and what it learnt of the bounds, over
  // all the chunks of tasks it takes.
  tbb::enumerable_thread_specific<Worker> workers(
      [&] { return Worker(n, query.k, walked, query.all, order); });
  tbb::parallel_for(
      tbb::blocked_range<std::size_t>(0, mine.size(), 1),
      [&](const auto& range) {
        Worker& worker = workers.local();
        auto& search = worker.search;
        auto& cover = worker.cover;
        auto& closer = worker.closer;
        auto& sums = worker.sums;
        auto& layers = worker.layers;
        auto& rings = worker.rings;
        const bool ringsFit = worker.ringsFit;
        auto& balls = worker.balls;
        auto& levels = worker.levels;
        auto& usage = worker.usage;
        auto& below = worker.below;
        auto& scratch = worker.scratch;
        auto& set = worker.set;
        auto& lagFor = worker.lagFor;
        auto& lagAllowed = worker.lagAllowed;
        auto& choice = worker.choice;
        auto& local = worker.local;
        if (!worker.relationsTried && walked && ringsFit) {
          worker.relationsTried = true;
          if (!worker.layers) worker.layers.emplace(n, query.k);
          worker.relations.emplace(query.k, worker.layers->latticeRadius());
          if (!worker.relations->ever()) worker.relations.reset();
        }
        auto& relations = worker.relations;
        // A set that is the smallest of its class and not left behind by the
        // bounds: searched, and counted with its class when it ties the best.
        const auto searchSet = [&](std::span<const std::int32_t> s, const Ceiling& now,
                                   std::uint64_t size) {
          if (!search) search.emplace(n, query.k, hooks.stop);
          const auto result = search->Run(s, now);
          if (!result) return;
          const std::uint64_t key = codec.Pack(*result);
          if (key > ceiling.load(std::memory_order_relaxed)) return;
          if (size == 0) {
            size = query.ring ? RingClassSize(n, s) : ExamineOrbit(n, plan.phi(), s, scratch).size;
          }
          local.Add(key, *result, size, s);
          LowerTo(ceiling, key);
        };
        for (std::size_t i = range.begin(); i != range.end() && !hooks.Stopped(); ++i) {
          if (walked) {
            const CandidatePlan::TaskParts parts = plan.Parts(mine[i]);
            const bool units = parts.g == 1;
            set.assign(static_cast<std::size_t>(query.k), 0);
            set[0] = parts.g;
            set[1] = parts.second;
            std::uint64_t leaves = 0;
            // Below the lattice radius 3 only relations of length 2 would
            // count, which only a generator n / 2 has.
            const bool pairs = query.k >= 4 && layers && layers->latticeRadius() >= 3;
            // Every candidate of the leaves' level was the last generator of
            // a prefix of that level under the same parent.
            const auto share = [&](std::span<const std::int32_t> prefix) {
              auto& shares = worker.shares;
              if (shares.empty()) shares.resize(static_cast<std::size_t>(n / 2) + 1);
              const auto length = static_cast<std::int32_t>(prefix.size());
              worker.parentBalls.clear();
              worker.ownBalls.clear();
              for (std::int32_t j = 0; j < layers->latticeRadius(); ++j) {
                worker.parentBalls.push_back(rings->Reached(length - 1, j));
                worker.ownBalls.push_back(rings->Reached(length, j));
              }
              shares[static_cast<std::size_t>(prefix.back())] =
                  layers->SharesOf(worker.parentBalls, worker.ownBalls);
            };
            const auto drop = [&](std::span<const std::int32_t> prefix) {
              if (units && !PrefixMayBeSmallest(turns, prefix)) return true;
              if (!layers) layers.emplace(n, query.k);
              // A prefix's bound holds for the longer ones, so one not checked
              // keeps its parent's least sum below the lattice radius. Its ball
              // is built all the same, for the longer ones.
              const std::size_t length = prefix.size();
              below[length] = below[length - 1];
              if (!ringsFit) return false;
              if (!rings) {
                const std::int32_t radius = layers->latticeRadius();
                rings.emplace(n, std::max(radius, RelationBound::Reach(query.k, radius)),
                              query.k - 1, true);
              }
              if (length == 2) rings->Push(0, prefix[0]);
              rings->Push(static_cast<std::int32_t>(length) - 1, prefix[length - 1]);
              // Only a kept prefix of that level ends in a leaf's
              // candidate, or is a leaf's prefix.
              const bool shared = pairs && length + 1 == static_cast<std::size_t>(query.k);
              if (!usage.Worth(length)) {
                if (shared) share(prefix);
                return false;
              }
              balls.clear();
              for (std::int32_t j = 0; j <= layers->latticeRadius(); ++j) {
                balls.push_back(rings->Reached(static_cast<std::int32_t>(length), j));
              }
              const bool worse =
                  layers->CertainlyWorse(balls, static_cast<std::int32_t>(length),
                                         codec.Unpack(ceiling.load(std::memory_order_relaxed)));
              usage.Count(length, worse);
              if (worse) return true;
              below[length] = std::max(below[length], layers->belowRadius());
              if (shared) share(prefix);
              return false;
            };
            // A last generator whose small multiple lies near the prefix's
            // ball gives the set a short relation, which costs it more
            // than the ceiling allows (see RelationBound); the row of the
            // level above leaves out what a sibling's subtree dropped.
            const auto unrelated = [&](const Candidates& candidates) {
              auto& kept = worker.unrelated;
              const Ceiling now =
                  relations ? codec.Unpack(ceiling.load(std::memory_order_relaxed)) : Ceiling{};
              if (relations && rings && now.sum != INT64_MAX &&
                  (bySum || now.diameter <= layers->latticeRadius())) {
                const std::int64_t excess = now.sum - layers->floor();
                levels.fuseRows = relations->Relating(excess);
                if (levels.fuseRows) {
                  const std::span<const std::int32_t> prefix(set.data(), set.size() - 1);
                  return relations->Keep(candidates, prefix, *rings, query.k - 1, excess, kept);
                }
              }
              if (candidates.allowed == nullptr) return candidates.list;
              return AllowedOf(candidates.list, candidates.allowed, kept);
            };
            // Where the lattice radius is 2 and the best sum is the floor
            // that the prefix allows, a last generator c must reach every
            // residue the prefix misses within two steps: from its ball of
            // one step turned by +-c, or as +-2c. A few bits per residue
            // tell, where the count of the misses (the same bound) would
            // run for every c.
            const auto narrow = [&](const Candidates& all) {
              const std::span<const std::int32_t> later = unrelated(all);
              if (later.empty() || !rings || layers->latticeRadius() != 2) return later;
              const Ceiling now = codec.Unpack(ceiling.load(std::memory_order_relaxed));
              const auto last = static_cast<std::size_t>(query.k) - 1;
              if (now.sum == INT64_MAX || (!bySum && now.diameter > 2) ||
                  now.sum != std::max(layers->floor(), below[last])) {
                return later;
              }
              const auto depth = static_cast<std::int32_t>(last);
              const std::uint64_t* two = rings->LevelBits(depth, 2);
              const std::uint64_t* one = rings->LevelBits(depth, 1);
              const auto bit = [](const std::uint64_t* bits, std::int32_t x) {
                return (bits[x >> 6] >> (x & 63) & 1) != 0;
              };
              std::array<std::int32_t, 4> missed{};
              std::size_t count = 0;
              for (std::int32_t x = 1; x <= n / 2 && count < missed.size(); ++x) {
                if (!bit(two, x)) missed[count++] = x;
              }
              if (count == 0) return later;
              auto& kept = levels.narrowed[last];
              kept.clear();
              for (const std::int32_t c : later) {
                bool reaches = true;
                for (std::size_t i = 0; i < count && reaches; ++i) {
                  const std::int32_t u = missed[i];
                  reaches = bit(one, u >= c ? u - c : u - c + n) || bit(one, (u + c) % n) ||
                            (2 * c - u) % n == 0 || (2 * c + u) % n == 0;
                }
                if (reaches) kept.push_back(c);
              }
              return std::span<const std::int32_t>(kept);
            };
            const auto leaf = [&](std::span<const std::int32_t> s) {
              if (++leaves % kReportEvery == 0 && hooks.Stopped()) return false;
              const Ceiling now = codec.Unpack(ceiling.load(std::memory_order_relaxed));
              if (!units && !Connects(n, s)) return true;
              if (orbitFirst && units && !SmallestWithOne(turns, s, scratch)) return true;
              // Every residue beyond the lattice radius adds a step or more to
              // the floor, and no set reaches all within less than that radius;
              // the prefix's ball bits count those residues in a few words. By
              // average a set must keep the sum; by diameter too where it
              // cannot have a smaller D than the best, and where it has (none
              // beyond the radius, the best one past it) it is searched. With
              // three generators most sets miss the cover of the best D within
              // a word, and that test comes first.
              const std::int32_t radius = layers->latticeRadius();
              // How far below the radius the set lies above the floor at
              // least: by its prefix's layers, or by the prefix and the
              // parent plus the last generator (LayerBound::PairDeficit).
              std::int64_t deficit =
                  std::max<std::int64_t>(0, below[s.size() - 1] - layers->floor());
              if (pairs && rings) {
                deficit =
                    std::max(deficit, LayerBound::PairDeficit(
                                          worker.shares[static_cast<std::size_t>(s[s.size() - 2])],
                                          worker.shares[static_cast<std::size_t>(s.back())]));
              }
              bool sumBinds = bySum;
              bool better = false;
              if (now.sum != INT64_MAX && rings &&
                  (bySum || (!orbitFirst && now.diameter <= radius + 1))) {
                const std::int64_t allowed = now.sum - layers->floor() - deficit;
                const auto beyond = [&] {
                  return rings->Misses(query.k - 1, s.back(), std::max<std::int64_t>(allowed, 0),
                                       radius) > allowed;
                };
                if (radius >= 2 && (bySum || now.diameter <= radius)) {
                  if (allowed < 0) return true;
                  // The set must keep the sum whatever its D: below the radius
                  // its ball lags the lattice's, and the lag carries into
                  // every later layer (see LayerBound::LagAllowed).
                  if (now.sum != lagFor) {
                    lagFor = now.sum;
                    lagAllowed = layers->LagAllowed(now.sum);
                  }
                  // The ball of radius r_L - 1 is the union of the prefix's
                  // balls turned by t c, |t| < r_L; the middle one and its two
                  // neighbours overlap where c is near the prefix's ball, and
                  // every residue they share is one more miss. One turn per
                  // word tells, where a count of the misses takes one per t.
                  const auto lags = [&] {
                    const std::int32_t inner = radius - 1;
                    std::int64_t spread = rings->Reached(query.k - 1, inner);
                    for (std::int32_t j = 0; j < inner; ++j) {
                      spread += 2 * rings->Reached(query.k - 1, j);
                    }
                    const std::int64_t shared = lagAllowed - (n - spread);
                    if (shared < 0) return true;
                    // A pass over the ring, worth it only where the two
                    // balls of a random c share more than that (about the
                    // product of their sizes over n): not on the large rings
                    // of three generators, whose balls are thin.
                    const std::int64_t expected = std::int64_t{rings->Reached(query.k - 1, inner)} *
                                                  rings->Reached(query.k - 1, inner - 1) / n;
                    if (expected > shared / 2 &&
                        rings->Overlap(query.k - 1, inner, inner - 1, s.back(), shared / 2) >
                            shared / 2) {
                      return true;
                    }
                    return rings->Misses(query.k - 1, s.back(), lagAllowed, inner) > lagAllowed;
                  };
                  if (choice.Sampling()) {
                    const bool lagging = lags();
                    const bool outside = beyond();
                    choice.Record(lagging, outside);
                    if (lagging || outside) return true;
                  } else if (choice.FirstLeads() ? lags() || (choice.Both() && beyond())
                                                 : beyond() || (choice.Both() && lags())) {
                    return true;
                  }
                } else {
                  const std::int64_t missed = rings->Misses(
                      query.k - 1, s.back(), std::max<std::int64_t>(allowed, 0), radius);
                  better = !bySum && missed == 0 && now.diameter > radius;
                  if (!better && missed > allowed) return true;
                  sumBinds = !better;
                }
              }
              if (query.by == By::kDiameter && !better && now.diameter != INT32_MAX &&
                  !cover.Within(now.diameter, s)) {
                return true;
              }
              if (now.sum != INT64_MAX && !better) {
                if (!sums) sums.emplace(n, query.k);
                // Below the lattice radius the prefix's layers may have allowed
                // less than the lattice's floor. By diameter, a best D at the
                // lattice radius is every set's least, so a set that keeps it
                // must keep the sum too, and the same bound applies.
                const std::int64_t above =
                    std::max<std::int64_t>(0, layers->floor() + deficit - sums->floor());
                // Past it, a set the bound drops may still have a smaller D,
                // which a cover of one step less tells.
                if (sums->enabled() && !sums->MayReach(now.sum - above, s) &&
                    (sumBinds || now.diameter <= sums->radius() ||
                     !closer.Within(now.diameter - 1, s))) {
                  return true;
                }
              }
              std::uint64_t size = 0;
              if (units) {
                if (!orbitFirst && !SmallestWithOne(turns, s, scratch)) return true;
              } else {
                const OrbitInfo orbit = ExamineOrbit(n, plan.phi(), s, scratch);
                if (!orbit.smallest) return true;
                size = orbit.size;
              }
              searchSet(s, now, size);
              return true;
            };
            below[1] = 0;
            if (!drop(std::span<const std::int32_t>(set.data(), 2))) {
              Descend({parts.later, nullptr, nullptr}, set, 2, drop, narrow, leaf, levels);
            }
            report(plan.TaskSize(mine[i]));
            continue;
          }
          std::uint64_t visited = 0;
          const std::uint64_t seen =
              plan.ForEachSet(mine[i], [&](std::span<const std::int32_t> set) {
                if (++visited % kReportEvery == 0) report(kReportEvery);
                if (hooks.Stopped()) return false;
                const Ceiling now = codec.Unpack(ceiling.load(std::memory_order_relaxed));
                if (query.by == By::kDiameter && now.diameter != INT32_MAX &&
                    !cover.Within(now.diameter, set)) {
                  return true;
                }
                if (bySum && !sums) sums.emplace(n, query.k);
                if (bySum && PassedOver(*sums, inverses, now.sum, set)) return true;
                const OrbitInfo orbit = ExamineOrbit(n, plan.phi(), set, scratch);
                if (!orbit.smallest) return true;
                searchSet(set, now, query.ring ? RingClassSize(n, set) : orbit.size);
                return true;
              });
          report(seen - visited / kReportEvery * kReportEvery);
        }
      },
      tbb::simple_partitioner{});
  for (const Worker& worker : workers) total.Add(worker.local);
  // A stop may have cut any task short, so nothing of this N can be trusted.
  if (hooks.Stopped()) return {};
  if (total.count == 0) return {true, std::nullopt};
  std::sort(total.classes.begin(), total.classes.end());
  return {true, BestRow{n, query.k, query.by, std::move(total.smallest), total.result.diameter,
                        total.result.sum, total.count, std::move(total.classes)}};
}

bool Searched(std::int32_t n, const BestQuery& query, const RunHooks& hooks) {
  return n / 2 >= query.k && !(hooks.bestKnown && hooks.bestKnown(n));
}

// The sets of the whole search, and the same weighed by their cost; left
// unknown (0) when the search ends first.
void CountCandidates(const BestQuery& query, const RunHooks& hooks, Progress& progress,
                     const std::atomic<bool>& ended) {
  std::atomic<std::uint64_t> total{0};
  std::atomic<std::uint64_t> work{0};
  tbb::parallel_for(query.nFrom, query.nTo + 1, [&](std::int32_t n) {
    // Counting a long range takes seconds, and a stop must not wait for it.
    if (ended.load(std::memory_order_relaxed) || hooks.Stopped() || !Searched(n, query, hooks)) {
      return;
    }
    const CandidatePlan plan(n, query.k);
    std::uint64_t sum = 0;
    for (std::size_t t = 0; t < plan.taskCount(query.ring); ++t) {
      if (InShard(n, t, query.shard)) sum += plan.TaskSize(t);
    }
    total += sum;
    work += sum * SetWeight(n, query.k);
  });
  if (ended.load() || hooks.Stopped()) return;
  progress.total = total.load();
  progress.workTotal = work.load();
}

// The count runs beside the search, so that the first rows do not wait for
// it (it takes seconds on a range of 100000 N).
class BesideTheSearch {
 public:
  BesideTheSearch(const BestQuery& query, const RunHooks& hooks) {
    if (hooks.progress == nullptr) return;
    // Out of memory or of threads here, the total stays unknown; the search
    // reports it.
    try {
      counting_ = std::thread([&query, &hooks, this] {
        try {
          CountCandidates(query, hooks, *hooks.progress, ended_);
        } catch (...) {
        }
      });
    } catch (const std::system_error&) {
    }
  }
  ~BesideTheSearch() {
    ended_ = true;
    if (counting_.joinable()) counting_.join();
  }
  BesideTheSearch(const BesideTheSearch&) = delete;
  BesideTheSearch& operator=(const BesideTheSearch&) = delete;

 private:
  std::atomic<bool> ended_{false};
  std::thread counting_;
};

}  // namespace

std::vector<BestRow> FindBest(const BestQuery& query, const RunHooks& hooks) {
  if (query.nFrom < kMinVertexCount || query.nTo < query.nFrom || query.nTo > kMaxVertexCount ||
      query.k < 1 || query.shard.count < 1 || query.shard.index < 1 ||
      query.shard.index > query.shard.count) {
    return {};
  }
  const BesideTheSearch counting(query, hooks);
  const auto count = static_cast<std::size_t>(query.nTo - query.nFrom + 1);
  std::vector<std::optional<BestRow>> rows(count);
  std::mutex reportMutex;
  tbb::parallel_for(std::size_t{0}, count, [&](std::size_t i) {
    const auto n = static_cast<std::int32_t>(query.nFrom + static_cast<std::int32_t>(i));
    if (hooks.Stopped() || !Searched(n, query, hooks)) return;
    Outcome outcome = BestOf(n, query, hooks);
    if (!outcome.finished) return;
    if (hooks.bestDone) {
      const std::lock_guard lock(reportMutex);
      hooks.bestDone(n, outcome.row);
    }
    rows[i] = std::move(outcome.row);
  });
  std::vector<BestRow> found;
  for (auto& row : rows) {
    if (row) found.push_back(std::move(*row));
  }
  return found;
}

}  // namespace circscan
