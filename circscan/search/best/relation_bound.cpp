/*
 * Filters the candidates for a set's last generator with relation deficits. ShapesFor builds, once
 * per (k, r_L) and shared under a mutex, a table of relation shapes with their deficits for each
 * multiple. PlanFor turns a ceiling into per-multiple plans and caches them by ceiling. Keep then
 * builds residue masks from the prefix's ball levels and the cheap points, and drops each
 * candidate c with a masked multiple a c. Parent and Turns cache per-prefix sums between calls.
 * Worth keeps count of what was examined and removed, so masks are skipped where they pay little.
 */
#include "best/relation_bound.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace circscan {
namespace {

// The sum over y, coordinates from `i` on still free, of how many radii
// r <= last hold both y and y + v: last - max(|y|, |y + v|) + 1 where
// that is at most `last`.
std::int64_t CountPairs(const std::vector<std::int32_t>& v, std::size_t i, std::int32_t near,
                        std::int32_t far, std::int32_t last) {
  // All coordinates are fixed, so each radius from max(near, far) up to last holds both y and y +
  // v; none does when that maximum exceeds last.
  if (i == v.size()) return last - std::max(near, far) + 1;
  std::int64_t count = 0;
  // This range keeps near + |y| <= last. For v = (1) and last = 1, y = -1 and y = 0 count one
  // radius each and y = 1 is cut, giving 2.
  for (std::int32_t y = near - last; y <= last - near; ++y) {
    const std::int32_t toFar = far + std::abs(y + v[i]);
    if (toFar <= last) count += CountPairs(v, i + 1, near + std::abs(y), toFar, last);
  }
  return count;
}

// Every way to write m as at most `parts` positive parts, largest first.
void Partitions(std::int32_t m, std::int32_t parts, std::int32_t largest,
                std::vector<std::int32_t>& shape, std::vector<std::vector<std::int32_t>>& out) {
  // Also taken for m = 0, which yields the single empty shape.
  if (m == 0) {
    out.push_back(shape);
    return;
  }
  if (parts == 0) return;
  // Parts never grow, so each partition appears once. For m = 3 and two parts this gives (3) and
  // (2, 1), but not (1, 1, 1).
  for (std::int32_t part = std::min(m, largest); part >= 1; --part) {
    shape.push_back(part);
    Partitions(m - part, parts - 1, part, shape, out);
    shape.pop_back();
  }
}

// Points of Z^k within r steps, capped past `cap`.
std::int64_t LatticeBall(std::int32_t k, std::int32_t r, std::int64_t cap) {
  // ball[j] counts the points within j steps in the dimensions done so far. A new coordinate of
  // value +-t uses t of them, so next[j] = ball[j] + 2 * sum ball[j - t]. For k = 1 and r = 2 this
  // gives 1, 3, 5.
  std::vector<std::int64_t> ball(static_cast<std::size_t>(r) + 1, 1);  // Z^0
  for (std::int32_t d = 1; d <= k; ++d) {
    std::vector<std::int64_t> next(ball.size());
    for (std::size_t j = 0; j < ball.size(); ++j) {
      next[j] = ball[j];
      for (std::size_t t = 1; t <= j; ++t) next[j] += 2 * ball[j - t];
      // Values are clamped at cap + 1, so they stay bounded however large k grows.
      next[j] = std::min(next[j], cap + 1);
    }
    ball = std::move(next);
  }
  return ball.back();
}

// Past this many ball points times shapes the table costs more than the
// search of a few N; past this many points u of the cheap shapes a radius
// is left out whole.
constexpr std::int64_t kMaxWork = std::int64_t{1} << 25;
constexpr std::size_t kMaxCheapPoints = 512;
constexpr std::size_t kPointsPerCandidate = 16;

}  // namespace

std::span<const std::int32_t> AllowedOf(std::span<const std::int32_t> list,
                                        const std::uint64_t* allowed,
                                        std::vector<std::int32_t>& out) {
  out.clear();
  for (const std::int32_t c : list) {
    // Bit c of the mask sits in word c / 64 at position c mod 64.
    if (((allowed[c >> 6] >> (c & 63)) & 1) != 0) out.push_back(c);
  }
  return out;
}

std::int64_t RelationDeficit(const std::vector<std::int32_t>& v, std::int32_t latticeRadius) {
  if (latticeRadius < 1) return 0;
  // Radii r < r_L, so the last radius counted is r_L - 1.
  return CountPairs(v, 0, 0, 0, latticeRadius - 1);
}

std::int32_t RelationBound::Reach(std::int32_t k, std::int32_t latticeRadius) {
  // For k = 4 and r_L = 4 this is min(5, 4) = 4. For r_L = 1 it is negative, which the constructor
  // treats as having no table.
  return std::min(2 * latticeRadius - 3, latticeRadius + (k == 3               ? 12
                                                          : latticeRadius >= 5 ? 1
                                                                               : 0));
}

bool RelationBound::Worth() {
  constexpr std::uint64_t kFirst = 256;
  constexpr std::uint64_t kWatchEvery = 16;
  ++calls_;
  // The first 256 calls always build masks. After that they are built only while removed
  // candidates are at least a sixteenth of those examined, or else on every 16th call.
  return calls_ < kFirst || 16 * removed_ >= examined_ || calls_ % kWatchEvery == 0;
}

std::shared_ptr<const RelationBound::Shapes> RelationBound::ShapesFor(std::int32_t k,
                                                                      std::int32_t latticeRadius,
                                                                      std::int32_t multiples) {
  static std::mutex mutex;
  static std::map<std::pair<std::int32_t, std::int32_t>, std::shared_ptr<const Shapes>> made;
  // The whole build runs under the lock, so other threads asking for any table wait until it is
  // done.
  const std::lock_guard lock(mutex);
  // The key leaves out `multiples`, which the constructor derives from k alone.
  auto& table = made[{k, latticeRadius}];
  if (table) return table;
  const std::int32_t reach = Reach(k, latticeRadius);
  const std::int64_t points = LatticeBall(k, latticeRadius - 1, kMaxWork);
  std::vector<std::vector<std::vector<std::int32_t>>> parts(static_cast<std::size_t>(reach) + 1);
  std::int64_t work = 0;
  for (std::int32_t m = 0; m <= reach; ++m) {
    std::vector<std::int32_t> shape;
    auto& of = parts[static_cast<std::size_t>(m)];
    // u has k - 1 coordinates, so a shape has at most k - 1 parts.
    Partitions(m, k - 1, m, shape, of);
    work += static_cast<std::int64_t>(of.size()) * points * multiples;
  }
  auto shapes = std::make_shared<Shapes>();
  // Over budget, an empty table is cached, so the build is never tried again for this (k, r_L).
  if (work <= kMaxWork) {
    shapes->resize(parts.size());
    for (std::size_t m = 0; m < parts.size(); ++m) {
      for (const auto& of : parts[m]) {
        Shape shape{of, {}};
        std::vector<std::int32_t> v = of;
        // The zero padding leaves room for the last coordinate, which is the multiple's -a; the
        // deficit depends only on absolute values.
        v.resize(static_cast<std::size_t>(k), 0);
        for (std::int32_t a = 1; a <= multiples; ++a) {
          v.back() = a;
          shape.deficit[static_cast<std::size_t>(a - 1)] = RelationDeficit(v, latticeRadius);
        }
        (*shapes)[m].push_back(std::move(shape));
      }
    }
  }
  table = std::move(shapes);
  return table;
}

RelationBound::RelationBound(std::int32_t k, std::int32_t latticeRadius)
    : k_(k), multiples_(k == 3 ? kMultiples : 3) {
  // An empty table gives plans with no radii, so nothing is left out.
  table_ = k < 2 || latticeRadius < 1 || Reach(k, latticeRadius) < 0
               ? std::make_shared<const Shapes>()
               : ShapesFor(k, latticeRadius, multiples_);
  shapes_ = table_.get();
  // Plans only shrink as the ceiling grows: one for the floor itself tells
  // whether any ever leaves a candidate out.
  ever_ = Relating(PlanFor(0));
}

// Every u of k - 1 coordinates whose absolute values are `parts`.
void RelationBound::AddPoints(const std::vector<std::int32_t>& parts,
                              std::vector<std::int32_t>& out) const {
  std::vector<std::int32_t> u = parts;
  u.resize(static_cast<std::size_t>(k_) - 1, 0);
  // Sorting gives next_permutation its smallest arrangement to start from. For parts (1) with k =
  // 3, the arrangements [0, 1] and [1, 0], with two signs each, give four points.
  std::sort(u.begin(), u.end());
  do {
    std::vector<std::size_t> nonzero;
    for (std::size_t i = 0; i < u.size(); ++i) {
      if (u[i] != 0) nonzero.push_back(i);
    }
    // Each nonzero coordinate takes both signs; zeros are not doubled.
    for (std::uint32_t signs = 0; signs < (1U << nonzero.size()); ++signs) {
      for (std::size_t i = 0; i < u.size(); ++i) {
        const auto at = std::find(nonzero.begin(), nonzero.end(), i);
        const bool negative = at != nonzero.end() && ((signs >> (at - nonzero.begin())) & 1) != 0;
        out.push_back(negative ? -u[i] : u[i]);
      }
    }
  } while (std::next_permutation(u.begin(), u.end()));
}

const std::array<RelationBound::Plan, RelationBound::kMultiples>& RelationBound::PlanFor(
    std::int64_t excess) {
  // The plan is rebuilt only when the ceiling changes. Parent compares plannedFor_ to notice this.
  if (excess == plannedFor_) return plan_;
  plannedFor_ = excess;
  for (std::size_t a = 0; a < static_cast<std::size_t>(multiples_); ++a) {
    Plan plan;
    for (std::size_t m = 0; m < shapes_->size(); ++m) {
      std::vector<std::int32_t> cheap;
      bool costly = false;
      for (const Shape& shape : (*shapes_)[m]) {
        if (shape.deficit[a] <= excess) {
          AddPoints(shape.parts, cheap);
        } else {
          costly = true;
        }
      }
      // Longer relations cost less: past a radius of cheap shapes alone
      // nothing is left out.
      if (!costly) break;
      // Until a cheap shape appears, every residue of this radius can be left out whole.
      if (cheap.empty() && plan.partial < 0) {
        plan.full = static_cast<std::int32_t>(m);
        continue;
      }
      // Once the cap of 512 points is reached, this radius and those above it are not planned, so
      // partial stays at the last radius that fit.
      if (plan.cheap.size() + cheap.size() > kMaxCheapPoints * static_cast<std::size_t>(k_ - 1)) {
        break;
      }
      plan.cheap.insert(plan.cheap.end(), cheap.begin(), cheap.end());
      plan.partial = static_cast<std::int32_t>(m);
    }
    // a c = 0 and c = -p_i leave out one candidate at most: not worth a
    // mask.
    if (plan.partial < 0 && plan.full <= (a == 0 ? 1 : 0)) plan = Plan{};
    plan_[a] = std::move(plan);
  }
  return plan_;
}

void RelationBound::Turns(std::span<const std::int32_t> prefix, std::int32_t n) {
  Parent(prefix, n);
  // t s mod n for the last generator s, |t| up to the reach: a point is its
  // parent's sum plus one of these.
  const std::int32_t reach = static_cast<std::int32_t>(shapes_->size()) - 1;
  // turns_[reach + t] holds t s mod n for t from -reach to reach. For n = 10, s = 3 and reach = 2
  // this gives 4, 7, 0, 3, 6.
  turns_.assign(static_cast<std::size_t>(2 * reach + 1), 0);
  for (std::int32_t t = 1; t <= reach; ++t) {
    std::int32_t x = turns_[static_cast<std::size_t>(reach + t - 1)] + prefix.back();
    // A single subtraction is enough when s < n.
    if (x >= n) x -= n;
    turns_[static_cast<std::size_t>(reach + t)] = x;
    turns_[static_cast<std::size_t>(reach - t)] = x == 0 ? 0 : n - x;
  }
}

void RelationBound::Parent(std::span<const std::int32_t> prefix, std::int32_t n) {
  const std::span<const std::int32_t> parent = prefix.first(prefix.size() - 1);
  // The sums depend only on the parent and the plan, so they survive while only the last generator
  // changes.
  if (parentPlan_ == plannedFor_ &&
      std::equal(parent.begin(), parent.end(), parent_.begin(), parent_.end())) {
    return;
  }
  parentPlan_ = plannedFor_;
  parent_.assign(parent.begin(), parent.end());
  const std::int32_t reach = static_cast<std::int32_t>(shapes_->size()) - 1;
  for (std::size_t a = 0; a < plan_.size(); ++a) {
    const auto& cheap = plan_[a].cheap;
    auto& sums = sums_[a];
    auto& last = last_[a];
    sums.clear();
    last.clear();
    // Each cheap point takes prefix.size() entries, which is k - 1.
    for (std::size_t at = 0; at < cheap.size(); at += prefix.size()) {
      std::int64_t x = 0;
      for (std::size_t i = 0; i < parent.size(); ++i) x += std::int64_t{cheap[at + i]} * parent[i];
      // C++ remainders keep the sign, so negative sums are moved into 0..n-1.
      x %= n;
      sums.push_back(static_cast<std::int32_t>(x < 0 ? x + n : x));
      // |u_last| <= reach, so this index always lands inside turns_.
      last.push_back(cheap[at + parent.size()] + reach);
    }
  }
}

bool RelationBound::Relating(const std::array<Plan, kMultiples>& plan) {
  return std::any_of(plan.begin(), plan.end(),
                     [](const Plan& p) { return p.full >= 0 || p.partial >= 0; });
}

bool RelationBound::Relating(std::int64_t excess) { return Relating(PlanFor(excess)); }

std::span<const std::int32_t> RelationBound::Keep(const Candidates& candidates,
                                                  std::span<const std::int32_t> prefix,
                                                  const BallCover& balls, std::int32_t depth,
                                                  std::int64_t excess,
                                                  std::vector<std::int32_t>& kept) {
  const std::span<const std::int32_t> list = candidates.list;
  const std::uint64_t* allowed = candidates.allowed;
  const std::int32_t n = balls.n();
  static const std::array<Plan, kMultiples> kNone{};
  // A skipped call reads an empty plan, so it leaves nothing out and returns early.
  const auto& plan = Worth() ? PlanFor(excess) : kNone;
  const bool relating = Relating(plan);
  if (!relating) return allowed == nullptr ? list : AllowedOf(list, allowed, kept);
  // Reached only with plan == plan_, which Parent reads.
  Turns(prefix, n);
  const auto words = static_cast<std::size_t>(n) / 64 + 1;
  std::array<const std::uint64_t*, kMultiples> out{};
  for (std::size_t a = 0; a < plan.size(); ++a) {
    const Plan& p = plan[a];
    auto& bits = out_[a];
    // A point costs a sum and a candidate's count of misses dozens: the
    // points pay off only for enough candidates.
    const bool points = p.partial >= 0 && sums_[a].size() <= kPointsPerCandidate * list.size();
    if (p.full < 0 && !points) continue;
    bits.assign(words, 0);
    if (points) {
      const std::int32_t* sums = sums_[a].data();
      const std::int32_t* last = last_[a].data();
      const std::int32_t* turns = turns_.data();
      std::uint64_t* cheap = bits.data();
      for (std::size_t i = 0, count = sums_[a].size(); i < count; ++i) {
        // A point's residue is its parent's sum plus u_last times the last generator.
        std::int32_t x = sums[i] + turns[last[i]];
        if (x >= n) x -= n;
        cheap[static_cast<std::size_t>(x) >> 6] |= std::uint64_t{1} << (x & 63);
      }
      const std::uint64_t* partial = balls.LevelBits(depth, p.partial);
      // Within the partial radius, residues are left out unless they are a cheap point's u . P.
      for (std::size_t w = 0; w < words; ++w) bits[w] = partial[w] & ~bits[w];
    }
    if (p.full >= 0) {
      const std::uint64_t* full = balls.LevelBits(depth, p.full);
      // Every residue within the full radius is left out, whatever the cheap points are.
      for (std::size_t w = 0; w < words; ++w) bits[w] |= full[w];
    }
    out[a] = bits.data();
  }
  // A multiple without a mask reads one that leaves nothing out; no
  // branch per candidate.
  if (none_.size() != words) none_.assign(words, 0);
  for (auto& bits : out) {
    if (bits == nullptr) bits = none_.data();
  }
  if (allowed == nullptr) {
    if (all_.size() != words) all_.assign(words, ~std::uint64_t{0});
    allowed = all_.data();
  }
  // This sums c instead of multiplying, so a c stays below n with one subtraction, given c < n.
  // Bit 0 of the OR is set when any multiple is masked.
  const auto leftOut = [&](std::int32_t c) {
    std::uint64_t related = 0;
    std::int32_t multiple = 0;
    for (std::int32_t a = 0; a < multiples_; ++a) {
      const std::uint64_t* bits = out[static_cast<std::size_t>(a)];
      multiple += c;
      if (multiple >= n) multiple -= n;
      related |= bits[multiple >> 6] >> (multiple & 63);
    }
    return related & 1;
  };
  std::size_t size = 0;
  std::uint64_t examined = 0;
  if (candidates.bits != nullptr) {
    // The first multiple word by word, the others for the candidates left.
    kept.resize(list.size());
    for (std::size_t w = 0; w <= static_cast<std::size_t>(n / 2) / 64; ++w) {
      const std::uint64_t mine = candidates.bits[w] & allowed[w];
      examined += static_cast<std::uint64_t>(std::popcount(mine));
      // This skips the candidates whose first multiple, c itself, is masked before leftOut runs.
      for (std::uint64_t left = mine & ~out[0][w]; left != 0; left &= left - 1) {
        const auto c = static_cast<std::int32_t>(64 * w) + std::countr_zero(left);
        kept[size] = c;
        // Each candidate is written, and the slot is kept only when the candidate survives, so
        // there is no branch.
        size += 1 - leftOut(c);
      }
    }
  } else {
    kept.resize(list.size());
    for (const std::int32_t c : list) {
      // A candidate the row disallows is dropped, but it does not count as examined.
      const std::uint64_t dropped = ~allowed[c >> 6] >> (c & 63);
      kept[size] = c;
      size += 1 - ((leftOut(c) | dropped) & 1);
      examined += 1 - (dropped & 1);
    }
  }
  kept.resize(size);
  examined_ += examined;
  // Only candidates dropped by the masks count as removed, which is the ratio that Worth watches.
  removed_ += examined - size;
  return kept;
}

}  // namespace circscan
