// The sets of one task of a CandidatePlan in lexicographic order, as
// CoverWalk walks them, with savings that leave the first covering set
// unchanged: a prefix whose ball already wastes more of the lattice bound on
// collisions than the ring can spare is dropped with all its completions,
// and so is each next generator whose overlaps with the prefix's ball
// already do (OverlapFilter); the unit-class pruning reads a mask built once
// per prefix instead of testing each later generator; and the last
// generator is tested for all its values at once (BlockCover).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/ball_cover.h"
#include "common/candidates.h"
#include "largest/block_cover.h"
#include "largest/overlap_filter.h"
#include "largest/unit_class_mask.h"
#include "query.h"

namespace circscan {

class SlackWalk {
 public:
  // `layout` is the plan's BlockLayout for d, or null to test last
  // generators one by one; `firstHit` the earliest task known to hold a set
  // within d, after which a walk has nothing to add.
  SlackWalk(const CandidatePlan& plan, std::int32_t d, const UnitTables& units,
            const BlockLayout* layout, const RunHooks& hooks,
            const std::atomic<std::size_t>& firstHit);

  struct Result {
    bool cut = false;  // a stop ended the walk before it was complete
    std::optional<std::vector<std::int32_t>> set;
  };
  Result Run(std::size_t task);

 private:
  // Generators are chosen from the task's later ones above `after`.
  bool Descend(std::int32_t position, std::int32_t after);
  bool LastGenerator(std::int32_t after);
  bool Covering(std::int32_t c);
  std::uint64_t Later(std::int32_t w, std::int32_t after, const std::uint64_t* passed) const;
  bool Completable(std::int32_t length);
  const std::uint64_t* Overlaps(std::int32_t position, std::int32_t after);
  bool Interrupted();

  const CandidatePlan& plan_;
  const RunHooks& hooks_;
  const std::atomic<std::size_t>& firstHit_;
  BallCover cover_;
  UnitClassMask mask_;
  OverlapFilter overlaps_;
  std::optional<BlockCover> blocks_;  // for k >= 3 where its tables fit
  std::int32_t k_;
  std::int32_t d_;
  std::int32_t words_;  // of the bit sets over generators 0..n/2
  // Lattice points of norm exactly j in m dimensions, at m * (d + 1) + j.
  std::vector<std::int64_t> spheres_;
  // For each prefix length: Completable's bound, and the level sizes
  // (at length * (d + 1) + j).
  std::vector<std::int64_t> bounds_;
  std::vector<std::int32_t> sizes_;
  std::vector<std::uint64_t> laterBits_;   // the task's later generators
  std::vector<std::uint64_t> allowed_;     // OverlapFilter's generators for each position
  std::vector<std::uint64_t> candidates_;  // the last generators of one prefix
  std::size_t task_ = 0;
  std::vector<std::int32_t> set_;
  bool masked_ = false;      // the task fixes a second generator: unit-class pruning applies
  bool lastMasked_ = false;  // the last generator is passed over for its unit class too
  bool found_ = false;
  bool cut_ = false;
  std::uint64_t unreported_ = 0;
};

}  // namespace circscan
