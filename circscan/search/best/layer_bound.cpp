/*
 * Bounds the distance sum and diameter of every k-generator set on a ring of n that extends a
 * prefix, from the prefix's ball sizes. The constructor precomputes the k-dimensional lattice
 * balls L_r up to the first radius holding n points, the least sum they allow, and how the lattice
 * grows past that radius. CertainlyWorse then runs a per-radius bound against a Ceiling, and on a
 * false result it leaves belowRadius behind. LagAllowed and SharesOf read only what the
 * constructor stored, and the sphere tables grow on demand.
 */
#include "best/layer_bound.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "common/number_theory.h"

namespace circscan {
LayerBound::LayerBound(std::int32_t n, std::int32_t k)
    : n_(n), k_(k), spheres_(static_cast<std::size_t>(k) + 1) {
  // After each step, ball is L at the new radius. For example, with n = 10 and k = 2 the spheres
  // are 1, 4 and 8, so L is 1, 5 and then 13; the loop stops with latticeRadius 2 and floor 9 + 5
  // = 14.
  for (std::int64_t ball = 1; ball < n; ball += Sphere(k, latticeRadius_)) {
    lattice_.push_back(ball);
    floor_ += n - ball;
    ++latticeRadius_;
  }
  // Most bounds look a few layers past the lattice radius.
  for (std::int32_t d = 0; d <= k; ++d) Grow(d, 2 * latticeRadius_ + 8);
  std::int64_t ball = 1;
  // Sums n - L_r only for r below r_L - 1; with the example above, that is just 9.
  for (std::int32_t r = 0; r + 1 < latticeRadius_; ++r) {
    lagFloor_ += n - ball;
    ball += Sphere(k, r + 1);
  }
  // Each entry is L_{r_L + j} - L_{r_L - 1}. The last entry pushed may already reach n.
  for (std::int64_t grown = 0, r = latticeRadius_; grown < n; ++r) {
    grown += Sphere(k, static_cast<std::int32_t>(r));
    grown_.push_back(grown);
  }
}

std::int64_t LayerBound::LagAllowed(std::int64_t sum) const {
  // M plus what it carries past r_L - 1 grows with M: the most that fits,
  // by halving.
  const auto least = [&](std::int64_t missed) {
    std::int64_t total = missed;
    for (std::size_t r = 0; r < grown_.size() && grown_[r] < missed; ++r) {
      total += missed - grown_[r];
    }
    return total;
  };
  // low always satisfies the test or is -1, and high fails it or is n. So the result is -1 when
  // even a lag of zero exceeds sum.
  std::int64_t low = -1;
  std::int64_t high = n_;
  while (high - low > 1) {
    const std::int64_t mid = low + (high - low) / 2;
    (lagFloor_ + least(mid) <= sum ? low : high) = mid;
  }
  return low;
}

LayerBound::Shares LayerBound::SharesOf(std::span<const std::int32_t> parentBalls,
                                        std::span<const std::int32_t> balls) const {
  std::int64_t own = 0;
  std::int64_t added = 0;
  // Twice the balls below r: the sum over t != 0 of |B_{r-|t|}|.
  std::int64_t turned = 0;
  std::int64_t parentTurned = 0;
  for (std::size_t r = 0; r < lattice_.size(); ++r) {
    // turned is updated after use, so here it is twice the balls below r. It needs balls and
    // parentBalls to hold at least lattice_.size() entries.
    own += lattice_[r] - (balls[r] + turned);
    added += parentBalls[r] + parentTurned - balls[r];
    turned += 2 * std::int64_t{balls[r]};
    parentTurned += 2 * std::int64_t{parentBalls[r]};
  }
  return {own, added};
}

std::int64_t LayerBound::Grow(std::int32_t dims, std::int32_t m) {
  auto& table = spheres_[static_cast<std::size_t>(dims)];
  while (table.size() <= static_cast<std::size_t>(m)) {
    const auto r = static_cast<std::int64_t>(table.size());
    std::int64_t count = r == 0 ? 1 : 0;
    // Counts points of Z^dims at taxicab distance r, choosing i nonzero coordinates with signs. It
    // stops early once the count reaches n, since every value is capped there.
    for (std::int64_t i = 1; i <= std::min<std::int64_t>(dims, r) && count < n_; ++i) {
      // From 2^20 > n on every term holds n; below, the factors capped at n
      // keep the product below 2^63.
      const std::int64_t ways = i >= 20 ? n_
                                        : (std::int64_t{1} << i) * CappedBinomial(dims, i, n_) *
                                              CappedBinomial(r - 1, i - 1, n_);
      count = std::min<std::int64_t>(n_, count + ways);
    }
    table.push_back(std::min<std::int64_t>(count, n_));
  }
  return table[static_cast<std::size_t>(m)];
}

bool LayerBound::Worse(std::int32_t dims, std::span<const std::int32_t> balls,
                       const Ceiling& ceiling) {
  const std::int32_t others = k_ - dims;
  bound_.assign(balls.begin(), balls.end());
  std::int64_t sum = 0;
  std::int64_t below = 0;
  std::int64_t last = 0;  // the bound on |B_{r-1}(S)|
  for (std::int32_t r = 0;; ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (at >= bound_.size()) {
      // Past the given balls, the prefix's ball is assumed to grow by at most its own lattice
      // sphere. This reads bound_.back(), so balls must not be empty.
      bound_.push_back(std::min<std::int64_t>(n_, bound_.back() + Sphere(dims, r)));
    }
    std::int64_t reach = r == 0 ? 1 : last + Sphere(k_, r);
    std::int64_t turned = 0;
    for (std::int32_t m = 0; m <= r && turned < reach; ++m) {
      turned += Sphere(others, m) * bound_[at - static_cast<std::size_t>(m)];
    }
    reach = std::min({reach, turned, std::int64_t{n_}});
    // Every residue is reached within r steps, so r bounds D from below and sum is final. Equal
    // results count as not worse.
    if (reach >= n_) {
      const bool worse = ceiling.order == Order::kDiameterFirst
                             ? r > ceiling.diameter || (r == ceiling.diameter && sum > ceiling.sum)
                             : sum > ceiling.sum || (sum == ceiling.sum && r > ceiling.diameter);
      if (!worse) belowRadius_ = below;
      return worse;
    }
    sum += n_ - reach;
    if (r < latticeRadius_) below += n_ - reach;
    last = reach;
    // Not all within r steps: D > r.
    if (ceiling.order == Order::kDiameterFirst ? r >= ceiling.diameter : sum > ceiling.sum) {
      return true;
    }
  }
}

bool LayerBound::CertainlyWorse(std::span<const std::int32_t> balls, std::int32_t dims,
                                const Ceiling& ceiling) {
  belowRadius_ = 0;
  // An unbounded ceiling, as KeyCodec::Unpack gives for UINT64_MAX, can prune nothing, so the walk
  // is skipped.
  if (ceiling.diameter == INT32_MAX && ceiling.sum == INT64_MAX) return false;
  return Worse(dims, balls, ceiling);
}

}  // namespace circscan
