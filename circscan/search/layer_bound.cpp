/*
 * Decides whether every k-generator set that starts with a given prefix must do worse than a
 * ceiling on diameter and distance sum. CertainlyWorse walks the prefix's circulant breadth-first
 * over residues folded into 0..n/2 and records each layer's ball size in balls_. After each layer,
 * Worse extends those sizes past the searched radius with k-dimensional taxicab lattice spheres,
 * capped at n, giving an upper bound on what any completion reaches. Each radius's shortfall from
 * n then adds to a lower bound on the sum.
 */
#include "layer_bound.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace circscan {
namespace {

// Layers of a prefix searched beyond the lattice radius: its deficits there
// still count, but the ball grows fast.
constexpr std::int32_t kLayersPast = 0;

// C(a, b), or `cap` once it reaches the cap (cap below 2^31).
std::int64_t CappedBinomial(std::int64_t a, std::int64_t b, std::int64_t cap) {
  if (b < 0 || b > a) return 0;
  b = std::min(b, a - b);
  std::int64_t value = 1;
  for (std::int64_t i = 1; i <= b; ++i) {
    // After step i value is C(a - b + i, i), so the division is exact; e.g. C(5, 2): 1 * 4 / 1 =
    // 4, then 4 * 5 / 2 = 10.
    value = value * (a - b + i) / i;
    if (value >= cap) return cap;
  }
  return value;
}

}  // namespace

LayerBound::LayerBound(std::int32_t n, std::int32_t k)
    : n_(n),
      k_(k),
      spheres_(static_cast<std::size_t>(k) + 1),
      stamps_(static_cast<std::size_t>(n / 2) + 1),
      queue_(static_cast<std::size_t>(n / 2) + 1) {
  // Each pass adds the next lattice sphere; from 0 with k = 2, n = 10 the ball goes 1, 5, 13, so
  // the radius ends at 2.
  for (std::int64_t ball = 1; ball < n; ball += Sphere(k, latticeRadius_)) ++latticeRadius_;
  layers_ = latticeRadius_ + kLayersPast;
  // Most bounds look a few layers past the lattice radius.
  for (std::int32_t d = 0; d <= k; ++d) Grow(d, 2 * latticeRadius_ + 8);
}

std::int64_t LayerBound::Grow(std::int32_t dims, std::int32_t m) {
  auto& table = spheres_[static_cast<std::size_t>(dims)];
  while (table.size() <= static_cast<std::size_t>(m)) {
    const auto r = static_cast<std::int64_t>(table.size());
    std::int64_t count = r == 0 ? 1 : 0;
    // Points at taxicab distance exactly r in dims dimensions: i nonzero coordinates, C(dims, i)
    // places, 2^i signs, C(r - 1, i - 1) ways to split r.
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

bool LayerBound::Worse(std::int32_t dims, std::int32_t searched, const Ceiling& ceiling) {
  const std::int32_t others = k_ - dims;
  const auto q = static_cast<std::size_t>(searched);
  // Exact prefix balls up to the searched radius; beyond it they grow by prefix-only lattice
  // spheres.
  bound_.assign(balls_.begin(), balls_.begin() + static_cast<std::ptrdiff_t>(q) + 1);
  std::int64_t sum = 0;
  std::int64_t below = 0;
  std::int64_t last = 0;  // the bound on |B_{r-1}(S)|
  for (std::int32_t r = 0;; ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (at >= bound_.size())
      bound_.push_back(std::min<std::int64_t>(n_, bound_.back() + Sphere(dims, r)));
    std::int64_t reach = r == 0 ? 1 : last + Sphere(k_, r);
    std::int64_t turned = 0;
    // A vertex within r of a completion is within m of the other generators plus r - m of the
    // prefix, bounding the ball by this product sum.
    for (std::int32_t m = 0; m <= r && turned < reach; ++m) {
      turned += Sphere(others, m) * bound_[at - static_cast<std::size_t>(m)];
    }
    reach = std::min({reach, turned, std::int64_t{n_}});
    // Every vertex may be reached by r, so r bounds D from below and sum is final.
    if (reach >= n_) {
      const bool worse = ceiling.order == Order::kDiameterFirst
                             ? r > ceiling.diameter || (r == ceiling.diameter && sum > ceiling.sum)
                             : sum > ceiling.sum || (sum == ceiling.sum && r > ceiling.diameter);
      if (!worse) belowRadius_ = below;
      return worse;
    }
    // The n - reach vertices beyond r each have distance above r and add at least one more to the
    // sum.
    sum += n_ - reach;
    if (r < latticeRadius_) below += n_ - reach;
    last = reach;
    // Not all within r steps: D > r.
    if (ceiling.order == Order::kDiameterFirst ? r >= ceiling.diameter : sum > ceiling.sum) {
      return true;
    }
  }
}

bool LayerBound::CertainlyWorse(std::span<const std::int32_t> prefix, const Ceiling& ceiling) {
  belowRadius_ = 0;
  // With no finite ceiling nothing can be worse.
  if (ceiling.diameter == INT32_MAX && ceiling.sum == INT64_MAX) return false;
  // A fresh stamp marks this walk's visits without clearing stamps_.
  const std::uint64_t search = ++search_;
  const std::int32_t half = n_ / 2;
  stamps_[0] = search;
  queue_[0] = 0;
  std::size_t head = 0;
  std::size_t tail = 1;
  std::int64_t reached = 1;
  balls_.assign(1, 1);
  const auto dims = static_cast<std::int32_t>(prefix.size());
  for (std::int32_t layer = 1; layer <= layers_ && reached < n_ && head < tail; ++layer) {
    const std::size_t end = tail;
    for (; head < end; ++head) {
      const std::int32_t x = queue_[head];
      for (const std::int32_t s : prefix) {
        const std::int32_t up = x + s;
        const std::int32_t down = x - s;
        for (const std::int32_t y : {up > half ? n_ - up : up, down < 0 ? -down : down}) {
          auto& stamp = stamps_[static_cast<std::size_t>(y)];
          if (stamp == search) continue;
          stamp = search;
          queue_[tail++] = y;
          // Folded y stands for y and n - y, except 0 and n/2, which are single vertices.
          reached += y == 0 || 2 * y == n_ ? 1 : 2;
        }
      }
    }
    balls_.push_back(reached);
    if (Worse(dims, layer, ceiling)) return true;
  }
  return false;
}

}  // namespace circscan
