// Whether a set of generators reaches every vertex within d steps, without a
// search per set. The ball of radius d of a prefix s1 < ... < si is kept level
// by level (the residues within j steps of 0, j = 0..d); adding a generator c
// gives the next prefix's levels with two turns per level, and the ball of
// the prefix plus a last generator c is the union over t = -d..d of level
// d - |t| turned by t * c. The ball is symmetric, so residues 0..n/2 decide.
#pragma once

#include <cstdint>
#include <vector>

namespace circscan {

// What a count of misses reads: the levels of one prefix, a stride apart, the turns t * c of the
// generator under test, and the words of the half ring 0..n/2.
struct MissCount {
  const std::uint64_t* levels;
  std::size_t stride;
  const std::int32_t* turns;
  std::int32_t radius;
  std::int32_t n;
  std::int32_t lastWord;  // the word that holds n/2
  std::uint64_t lastMask;
};

class BallCover {
 public:
  // For prefixes of up to `depth` generators on a ring of n, radius d >= 0;
  // `counted` keeps the size of every level for Reached. With `halfTurn`
  // (n even) every prefix holds n/2 besides its generators: the empty
  // prefix reaches 0 and n/2 within one step or more.
  BallCover(std::int32_t n, std::int32_t d, std::int32_t depth, bool counted = false,
            bool halfTurn = false);

  // The levels of prefix i + 1: those of prefix i (the empty prefix for i = 0)
  // with the generator s added, 1 <= s < n. With `outerInPlace` its level d
  // holds only the bits below n + 128: enough for Covers and for reading
  // residues, not for pushing a longer prefix or for LevelBits' reads.
  void Push(std::int32_t i, std::int32_t s, bool outerInPlace = false);

  // True when prefix i with c added reaches every residue within d steps.
  bool Covers(std::int32_t i, std::int32_t c);

  // How many residues prefix i with c added misses within `radius` <= d
  // steps (d when negative), or a count above `limit` once it passes it.
  std::int64_t Misses(std::int32_t i, std::int32_t c, std::int64_t limit, std::int32_t radius = -1);

  // How many residues within a steps of prefix i are within b steps of c
  // too (a, b <= d), or a count above `limit` once it passes it. Two
  // translates of the prefix's balls that overlap lose that many residues
  // from the ball of the longer set, so this bounds its misses cheaply: one
  // turn per word instead of one per step of c.
  std::int64_t Overlap(std::int32_t i, std::int32_t a, std::int32_t b, std::int32_t c,
                       std::int64_t limit) const;

  // How many residues prefix i reaches within j <= d steps; only when
  // `counted`.
  std::int32_t Reached(std::int32_t i, std::int32_t j) const {
    return reached_[static_cast<std::size_t>(i) * static_cast<std::size_t>(d_ + 1) +
                    static_cast<std::size_t>(j)];
  }

  // Those residues as bits: residue x at every bit x + m n below
  // n + n/2 + 448 at least, so that a vector of four words may be read from
  // any bit below n + n/2 + 128.
  const std::uint64_t* LevelBits(std::int32_t i, std::int32_t j) const { return Level(i, j); }

  std::int32_t n() const { return n_; }
  std::int32_t radius() const { return d_; }

 private:
  using Word = std::uint64_t;
  std::size_t Offset(std::int32_t i, std::int32_t j) const {
    return (static_cast<std::size_t>(i) * static_cast<std::size_t>(d_ + 1) +
            static_cast<std::size_t>(j)) *
           stride_;
  }
  Word* Level(std::int32_t i, std::int32_t j) { return &bits_[Offset(i, j)]; }
  const Word* Level(std::int32_t i, std::int32_t j) const { return &bits_[Offset(i, j)]; }
  Word CoverWord(std::int32_t i, std::int32_t w, std::int32_t radius) const;
  // From this many words of the half ring on, Misses reads four at a time.
  static constexpr std::int32_t kWideFrom = 5;
  void TurnsOf(std::int32_t c);

  // Words after each level that a vector running past its end may read or
  // write.
  static constexpr std::size_t kPadding = 8;
  // Bits below which a level is built directly: a vector of four words read
  // one period back then ends before the vector it is copied to.
  static constexpr std::int32_t kCopiedFrom = 5 * 64;

  std::int32_t n_;
  std::int32_t d_;
  std::int32_t period_;  // the multiple of n up to which levels are built directly
  std::size_t direct_;   // words of it
  // Each level holds residue x at every bit x + m n below words_ * 64, so a
  // turn is a read from any place below n without a wrap.
  std::size_t words_;
  std::size_t stride_;  // words_ and the padding
  std::vector<Word> bits_;
  std::vector<std::int32_t> turns_;  // t * c mod n for t = 0..d, of the c under test
  // Where a count or a cover failed last, per radius: it likely fails
  // again (a word for Covers, a vector of words for Misses).
  std::vector<std::int32_t> lastMiss_;
  bool counted_;
  std::vector<std::int32_t> reached_;  // the size of level j of prefix i, at i * (d + 1) + j
  bool wide_;                          // the processor has AVX2
};

}  // namespace circscan
