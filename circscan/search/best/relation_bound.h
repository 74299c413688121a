// A last generator c whose multiple lies within a few steps of its prefix
// P, a c = u . P with |u| = m, gives the set the relation v = (u, -a):
// lattice points y and y + v of one ball land on one residue. Within r steps
// the set then reaches at most L_r - #{y : |y| <= r, |y + v| <= r} residues
// (the points of the ball fall into chains y, y + v, ..., one residue each
// at most), whatever else it holds. Summed below the lattice radius r_L,
// that is how far the set's sum lies above the lattice's floor at least.
// The deficit depends only on the absolute values of v's coordinates, so a
// table of those shapes tells, for a ceiling, which c to leave out before
// any count: those with a c in the prefix's ball of a radius m* whose every
// shape costs too much, or beyond it within r_L steps but off the few
// points u of the cheap shapes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/ball_cover.h"

namespace circscan {

// The candidates for a set's next generator: ascending, the same as bits
// (bit c for c) where given, and those a row allows where given.
struct Candidates {
  std::span<const std::int32_t> list;
  const std::uint64_t* bits = nullptr;
  const std::uint64_t* allowed = nullptr;
};

// The candidates of `list` whose bit is set in `allowed`, in `out`.
std::span<const std::int32_t> AllowedOf(std::span<const std::int32_t> list,
                                        const std::uint64_t* allowed,
                                        std::vector<std::int32_t>& out);

class RelationBound {
 public:
  // The most multiples a = 1, 2, ... of the last generator that are
  // tested: three, or eight with three generators, whose prefixes are
  // few and whose candidates many.
  static constexpr std::int32_t kMultiples = 8;

  // For sets of k >= 2 generators whose lattice radius is r_L, prefix balls
  // up to Reach(k, r_L). Without a table (nothing left out) where it would
  // cost too much to build.
  RelationBound(std::int32_t k, std::int32_t latticeRadius);

  // The radius of the prefix balls the bound reads: relations of length
  // 2 r_L - 1 or more cost nothing, and each level costs a turn per
  // prefix: one past r_L from r_L = 5 on (below, the level costs more
  // than the few cheap shapes it settles), or a dozen with three
  // generators, whose prefixes are only the n / 2 second generators.
  static std::int32_t Reach(std::int32_t k, std::int32_t latticeRadius);

  // Which c a ceiling `excess` above the lattice's floor leaves out, for one
  // multiple a: those with a c within `full` steps of the prefix (-1: none),
  // and those within `partial` steps that are not u . P for one of the
  // `cheap` u (k - 1 coefficients each, one after another).
  struct Plan {
    std::int32_t full = -1;
    std::int32_t partial = -1;
    std::vector<std::int32_t> cheap;
  };
  // For a = 1..kMultiples, at a - 1.
  const std::array<Plan, kMultiples>& PlanFor(std::int64_t excess);

  // Whether the ceiling `excess` leaves out any c at all, and whether any
  // ceiling does.
  bool Relating(std::int64_t excess);
  bool ever() const { return ever_; }

  // The candidates c for the last generator of `prefix` (its balls those of
  // prefix `depth` of `balls`, up to the reach) that the ceiling `excess`
  // and the row keep, in `kept`; the list itself where nothing leaves any
  // out.
  std::span<const std::int32_t> Keep(const Candidates& candidates,
                                     std::span<const std::int32_t> prefix, const BallCover& balls,
                                     std::int32_t depth, std::int64_t excess,
                                     std::vector<std::int32_t>& kept);

 private:
  // A shape of u (|u_i|, largest first) and its deficit for each a.
  struct Shape {
    std::vector<std::int32_t> parts;
    std::array<std::int64_t, kMultiples> deficit;
  };
  static bool Relating(const std::array<Plan, kMultiples>& plan);
  void AddPoints(const std::vector<std::int32_t>& parts, std::vector<std::int32_t>& out) const;

  // Where the masks leave out few candidates (small rings, whose short
  // relations cost little), only every 16th call builds them.
  bool Worth();
  std::uint64_t calls_ = 0;
  std::uint64_t examined_ = 0;
  std::uint64_t removed_ = 0;

  // The table of (k, r_L), shared by every thread and every N that has it.
  using Shapes = std::vector<std::vector<Shape>>;  // by |u|
  static std::shared_ptr<const Shapes> ShapesFor(std::int32_t k, std::int32_t latticeRadius,
                                                 std::int32_t multiples);

  std::int32_t k_;
  std::int32_t multiples_;
  bool ever_ = false;
  std::shared_ptr<const Shapes> table_;
  const Shapes* shapes_ = nullptr;
  std::int64_t plannedFor_ = -1;
  std::array<Plan, kMultiples> plan_;
  // The cheap points of each multiple without the prefix's last generator,
  // for the prefix's parent (the generators before its last) and the plan
  // they were made for; refreshed when either changes.
  void Parent(std::span<const std::int32_t> prefix, std::int32_t n);
  // And the turns t s of the prefix's last generator s.
  void Turns(std::span<const std::int32_t> prefix, std::int32_t n);
  std::vector<std::int32_t> parent_;
  std::int64_t parentPlan_ = -1;
  std::array<std::vector<std::int32_t>, kMultiples> sums_;  // u . parent mod n
  std::array<std::vector<std::int32_t>, kMultiples> last_;  // u_last + the reach
  std::vector<std::int32_t> turns_;
  // Per multiple, the residues x whose c (a c = x) are left out.
  std::array<std::vector<std::uint64_t>, kMultiples> out_;
  std::vector<std::uint64_t> none_;
  std::vector<std::uint64_t> all_;
};

// Below r_L, how many residues the relation v costs a set of dim(v)
// generators at least: the sum over r < r_L of #{y : |y| <= r, |y + v| <= r}.
std::int64_t RelationDeficit(const std::vector<std::int32_t>& v, std::int32_t latticeRadius);

}  // namespace circscan
