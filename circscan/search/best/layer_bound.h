// A bound for every set that extends a prefix, from the prefix's first few
// layers. A set S = P + {c1, ..., ce} reaches within r steps the images of
// the lattice points (x, t) with |x| + |t| <= r, x for P's generators and t
// for the e others; those with a given t are P's ball of radius r - |t|
// turned by t. So |B_r(S)| <= sum over m of sphere_e(m) |B_{r-m}(P)| (the
// points of Z^e at taxicab distance m), and |B_r(S)| <= |B_{r-1}(S)| +
// sphere_k(r). P's ball sizes up to the lattice radius (BallCover keeps them
// as bit sets, two turns per level from the shorter prefix) then bound the
// sum (the sum over r of N - |B_r|) and D of every extension, so a whole
// subtree of the enumeration goes at once. Beyond them P's ball grows at
// most as its own lattice.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "best/ring_search.h"

namespace circscan {

class LayerBound {
 public:
  // For sets of k generators on a ring of n, k >= 2.
  LayerBound(std::int32_t n, std::int32_t k);

  // True when every set of k generators that extends a prefix of `dims`
  // generators (fewer than k) certainly ends worse than the ceiling; equal
  // results are kept. `balls` holds how many residues the prefix reaches
  // within 0, 1, ... steps, up to any radius.
  bool CertainlyWorse(std::span<const std::int32_t> balls, std::int32_t dims,
                      const Ceiling& ceiling);

  // The first radius whose k-dimensional lattice ball holds n points.
  std::int32_t latticeRadius() const { return latticeRadius_; }
  // The least sum the lattice allows below that radius: the sum over
  // r < latticeRadius of n - (the lattice points within r).
  std::int64_t floor() const { return floor_; }

  // The most residues a set may leave beyond r_L - 1 steps (r_L the
  // lattice radius) and still reach `sum`, where r_L - 1 >= 1: below r_L
  // a set's ball lags the lattice's, and a lag of M residues at r_L - 1
  // carries into every later layer r as M - (L_r - L_{r_L - 1}) (a layer
  // holds at most the lattice's sphere). `lagFloor` is what those layers
  // below r_L - 1 add at least.
  std::int64_t LagAllowed(std::int64_t sum) const;
  std::int64_t lagFloor() const { return lagFloor_; }

  // Where a prefix P = Q + y is one generator short of the set, what its
  // balls tell of the sets P + c below the lattice radius: `own`, the sum
  // over r < r_L of what P's balls turned by t c for |t| <= r lack of the
  // lattice's L_r (the layer bound's share); `added`, the sum over r of what
  // y takes from Q's balls turned by t y (sum over t of |B_{r-|t|}(Q)| less
  // |B_r(P)|, the residues y's relations with Q merge).
  struct Shares {
    std::int64_t own = 0;
    std::int64_t added = 0;
  };
  // From the ball sizes of Q and P, radius 0 up to r_L - 1 at least.
  Shares SharesOf(std::span<const std::int32_t> parentBalls,
                  std::span<const std::int32_t> balls) const;

  // How far below the lattice radius the set Q + y + c lies above the floor
  // at least, from the shares of Q + y and Q + c. The ball of radius r of
  // Q + y + c is the union over t of B_{r-|t|}(Q + y) turned by t c; the
  // parts of Q's balls in it make up B_r(Q + c), and the rest holds at most
  // |B_{r-|t|}(Q + y)| - |B_{r-|t|}(Q)| each. So |B_r| <= |B_r(Q + c)| +
  // the sum over t of those, which lacks own(y) + added(c) of L_r summed
  // over r; and the same with y and c swapped.
  static std::int64_t PairDeficit(const Shares& y, const Shares& c) {
    return std::max(y.own + c.added, c.own + y.added);
  }

  // The least sum below the lattice radius that the last check allowed:
  // the sum over r < latticeRadius of N - (the bound on |B_r|). Only after
  // CertainlyWorse returned false.
  std::int64_t belowRadius() const { return belowRadius_; }

 private:
  std::int64_t Sphere(std::int32_t dims, std::int32_t m) {
    const auto& table = spheres_[static_cast<std::size_t>(dims)];
    if (static_cast<std::size_t>(m) < table.size()) return table[static_cast<std::size_t>(m)];
    return Grow(dims, m);
  }
  std::int64_t Grow(std::int32_t dims, std::int32_t m);
  bool Worse(std::int32_t dims, std::span<const std::int32_t> balls, const Ceiling& ceiling);

  std::int32_t n_;
  std::int32_t k_;
  std::int32_t latticeRadius_ = 0;
  std::int64_t floor_ = 0;
  std::int64_t belowRadius_ = 0;
  std::int64_t lagFloor_ = 0;
  // L_r for r < r_L.
  std::vector<std::int64_t> lattice_;
  // L_r - L_{r_L - 1} for r = r_L, r_L + 1, ... while below n.
  std::vector<std::int64_t> grown_;
  // spheres_[d][m]: points of Z^d at taxicab distance m, capped at n; grown
  // on demand.
  std::vector<std::vector<std::int64_t>> spheres_;
  std::vector<std::int64_t> bound_;  // the bound on the prefix's ball, by radius
};

}  // namespace circscan
