// A bound on the next generator of a prefix from the overlap of two of the
// prefix's levels. With s added, the residues within d steps are level d,
// level d - 1 turned by +-s, and smaller levels turned further; the two turns
// of level d - 1 add nothing where they land in level d, so the slack bound
// of the longer prefix is at most the prefix's own less twice
// |L_d & (L_{d-1} + s)| (the levels are symmetric, so both turns meet level
// d equally). Near the lattice bound the slack is smaller than that for
// almost every s, and the generators it rules out need neither their levels
// built nor their coverage tested.
#pragma once

#include <cstdint>
#include <vector>

#include "common/ball_cover.h"

namespace circscan {

class OverlapFilter {
 public:
  explicit OverlapFilter(std::int32_t n);

  // Words of the bit sets that Allowed writes: generators 0..n/2.
  std::size_t words() const { return static_cast<std::size_t>(words_); }

  // Sets bit s of `out`, for s from `first` to n/2, when level d of prefix i
  // of `cover` meets level d - 1 turned by s in at most `allowed` residues,
  // and clears it otherwise. Words below first / 64 are left as they were.
  void Allowed(const BallCover& cover, std::int32_t i, std::int32_t first, std::int64_t allowed,
               std::uint64_t* out);

 private:
  std::int32_t n_;
  std::int32_t words_;
  std::vector<std::int32_t> inner_;    // the residues of level d - 1
  std::vector<std::uint64_t> planes_;  // the counts, bit-sliced: plane b at b * words
};

}  // namespace circscan
