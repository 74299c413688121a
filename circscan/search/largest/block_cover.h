// The last generator tested for all its values at once. Whether the prefix
// plus c reaches a residue x is, for every c, one bit set: x is reached with
// t steps of +-c when x -+ t c lies in the prefix's level d - t, and as c
// runs through consecutive integers, t c + a (a = -x or x; the level is
// symmetric) runs through every t-th residue. So each level d - t is kept
// decimated once per prefix: bit i of array (t, r) is residue t i + r, for
// r < gcd(t, n) (the other r are turns of these). A residue then costs 2d
// reads of the whole bit set of candidates, a vector at a time, and the
// candidates left after every residue outside level d are exactly those
// that cover the ring. Most are gone after a few residues.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/ball_cover.h"

namespace circscan {

// What BlockCover needs of n and d alone, built once per N and shared by
// the threads' walks: where each residue's 2d reads fall, and where each
// residue of a level goes in the decimated arrays.
class BlockLayout {
 public:
  // For a ring of n and radius d >= 1; check Fits() before use. With
  // `halfTurn` the prefixes hold n/2 besides their generators.
  BlockLayout(std::int32_t n, std::int32_t d, bool halfTurn = false);

  // Whether the tables for n and d stay small (a few megabytes at most).
  static bool Fits(std::int32_t n, std::int32_t d);

  // Words of a candidate bit set over 0..n/2, rounded up to whole vectors.
  std::size_t candidateWords() const { return candidateWords_; }

 private:
  friend class BlockCover;

  std::int32_t n_;
  std::int32_t d_;
  bool halfTurn_;
  std::size_t candidateWords_;
  std::size_t words_;  // per decimated array: its bits repeat up to n + 64 candidateWords_
  std::uint32_t arrays_ = 0;
  std::vector<std::uint32_t> arrayOf_;  // first array of step t, t = 2..d, at t - 1
  std::vector<std::int32_t> gcd_;       // gcd(t, n), t = 1..d
  // Bit of the decimated arrays where the reads of x -+ t c start, c = 0:
  // at (x * (d - 1) + t - 2) * 2 + side, x = 0..n/2, t = 2..d (one step of
  // c reads the prefix's own level d - 1).
  std::vector<std::uint32_t> places_;
  // Bit of the decimated arrays that residue y of level d - t sets, below
  // the array's period n / gcd(t, n): at (t - 2) * n + y, t = 2..d.
  std::vector<std::uint32_t> spread_;
  std::vector<std::int32_t> order_;  // residues 0..n/2 in the order they are tried
};

class BlockCover {
 public:
  explicit BlockCover(const BlockLayout& layout);

  // Takes prefix i of `cover`, whose generators are `generators`, as the
  // prefix of the later calls; `cover` must outlive them unchanged.
  void Load(const BallCover& cover, std::int32_t i, std::span<const std::int32_t> generators);

  // `candidates` holds layout.candidateWords() words, bit c for generator c
  // (0 < c <= n/2, zero from word `last` on). Leaves the candidates with
  // which the prefix covers the ring; with `few` > 0 possibly some more, but
  // then at most `few`, for a word test each. False when none is left.
  bool Covering(std::uint64_t* candidates, std::int32_t first, std::int32_t last, int few = 0);

 private:
  using Word = std::uint64_t;
  // Residues(set) calls set(y) for each residue y of level d - t.
  template <typename Residues>
  void Decimate(std::int32_t t, Residues residues);
  void Spread(std::int32_t t, std::int32_t y);
  void Repeat(Word* bits, std::int32_t period) const;

  const BlockLayout& layout_;
  std::int32_t n_;
  std::int32_t d_;
  bool wide_;  // the processor has AVX2
  std::vector<Word> decimated_;
  const Word* top_ = nullptr;      // the prefix's level d
  const Word* nearest_ = nullptr;  // and d - 1
  std::array<std::int32_t, 2> killers_{};
};

}  // namespace circscan
