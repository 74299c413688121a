#include "common/ball_cover.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "common/bit_vectors.h"
#include "common/bit_words.h"

namespace circscan {

// A level repeats with period n; it is built directly up to a multiple of n
// of at least five words (so that the rest can copy vectors of words from
// one period before), and holds one period more than that and four words,
// so that a turn by any s < n reads it without a wrap, and so does a read
// of n/2 + 384 bits more from any place below n.
BallCover::BallCover(std::int32_t n, std::int32_t d, std::int32_t depth, bool counted,
                     bool halfTurn)
    : n_(n),
      d_(d),
      period_((kCopiedFrom + n - 1) / n * n),
      direct_(static_cast<std::size_t>(period_ + 63) / 64),
      words_((static_cast<std::size_t>(period_) + static_cast<std::size_t>(n) + 256 + 63) / 64),
      stride_(words_ + kPadding),
      bits_(static_cast<std::size_t>(depth + 1) * static_cast<std::size_t>(d + 1) * stride_),
      turns_(static_cast<std::size_t>(d) + 1),
      lastMiss_(static_cast<std::size_t>(d) + 1),
      counted_(counted),
      reached_(counted ? static_cast<std::size_t>(depth + 1) * static_cast<std::size_t>(d + 1) : 0,
               1),
      wide_(WideVectors()) {
  // The empty prefix reaches only 0, at every level, and every prefix
  // within 0 steps; with the half turn the empty prefix reaches n/2 too
  // within one step or more.
  for (std::int32_t i = 0; i <= depth; ++i) {
    for (std::int32_t j = 0; j <= (i == 0 ? d : 0); ++j) {
      Word* level = Level(i, j);
      for (std::size_t x = 0; x < words_ * 64; x += static_cast<std::size_t>(n)) {
        level[x >> 6] |= Word{1} << (x & 63);
        const std::size_t half = x + static_cast<std::size_t>(n / 2);
        if (halfTurn && j > 0 && half < words_ * 64) level[half >> 6] |= Word{1} << (half & 63);
      }
      if (counted && halfTurn && j > 0) reached_[static_cast<std::size_t>(j)] = 2;
    }
  }
}

namespace {

struct Turn {
  std::uint64_t* out;         // level 1 of the longer prefix, the others a stride apart
  const std::uint64_t* kept;  // level 1 of the prefix, OR-ed in as it is
  std::size_t stride;
  std::int32_t levels;  // d
  std::int32_t down;    // the bits read for a level's bit 0: n - s and s
  std::int32_t up;
  std::int32_t n;
  std::int32_t period;  // a multiple of n, at least kCopiedFrom
  std::size_t direct;   // words built from the turns
  std::size_t words;
  std::int32_t* counts;  // where given, each level's residues, at j
  bool outerInPlace;     // level d is built only below n + 128
};

// out = kept | in read from `down` | in read from `up` for the first
// `direct` words, whose reads stay within the one period more that `in`
// holds; a vector may pass them, into words written again below or into
// the padding. The later words copy the words one period before them,
// which are complete by then since the period is at least five words.
template <typename V>
[[gnu::always_inline]] inline void TurnBothWays(std::uint64_t* out, const std::uint64_t* kept,
                                                const std::uint64_t* in, const Turn& turn,
                                                bool inPlace) {
  const std::uint64_t* fromDown = in + (turn.down >> 6);
  const std::uint64_t* fromUp = in + (turn.up >> 6);
  const unsigned downShift = turn.down & 63;
  const unsigned upShift = turn.up & 63;
  // Below n + 128 is two words past the period at most.
  const std::size_t direct = inPlace ? turn.direct + 2 : turn.direct;
  for (std::size_t v = 0; v < direct; v += kLanes<V>) {
    // Two steps, so that a shift of 0 leaves nothing of the next word.
    const V turnedDown = (LoadWords<V>(fromDown + v) >> downShift) |
                         ((LoadWords<V>(fromDown + v + 1) << (63 - downShift)) << 1);
    const V turnedUp = (LoadWords<V>(fromUp + v) >> upShift) |
                       ((LoadWords<V>(fromUp + v + 1) << (63 - upShift)) << 1);
    StoreWords(out + v, LoadWords<V>(kept + v) | turnedDown | turnedUp);
  }
  if (inPlace) return;
  const auto period = static_cast<std::uint32_t>(turn.period);
  const std::size_t first = period / 64;
  const unsigned shift = period & 63;
  // The word holding bit `period` keeps its bits below it.
  const std::uint64_t below = shift == 0 ? 0 : out[first] & ((std::uint64_t{1} << shift) - 1);
  out[first] = below | (out[0] << shift);
  for (std::size_t w = first + 1; w < turn.words; w += kLanes<V>) {
    StoreWords(out + w, ReadWordsAt<V>(out, static_cast<std::uint32_t>(64 * w) - period));
  }
}

// The residues below n of one level.
[[gnu::always_inline]] inline std::int32_t Residues(const std::uint64_t* level, std::int32_t n) {
  const auto full = static_cast<std::size_t>(n) / 64;
  std::int32_t count = 0;
  for (std::size_t w = 0; w < full; ++w) count += std::popcount(level[w]);
  const int rest = n % 64;
  if (rest != 0) count += std::popcount(level[full] & ((std::uint64_t{1} << rest) - 1));
  return count;
}

// Levels 1..d of the longer prefix, each from the level below it.
template <typename V>
[[gnu::always_inline]] inline void TurnLevels(const Turn& turn) {
  for (std::int32_t j = 1; j <= turn.levels; ++j) {
    std::uint64_t* out = turn.out + static_cast<std::size_t>(j - 1) * turn.stride;
    TurnBothWays<V>(out, turn.kept + static_cast<std::size_t>(j - 1) * turn.stride,
                    out - turn.stride, turn, turn.outerInPlace && j == turn.levels);
    if (turn.counts != nullptr) turn.counts[j] = Residues(out, turn.n);
  }
}

void TurnNarrow(const Turn& turn) { TurnLevels<NarrowWords>(turn); }

[[gnu::target("avx2,popcnt")]] void TurnWide(const Turn& turn) { TurnLevels<WideWords>(turn); }

}  // namespace

namespace {

// Word w of the ball of the radius: level radius, and level radius - t
// turned by +-t c, until the word is covered.
[[gnu::always_inline]] inline std::uint64_t CoverWordOf(const MissCount& m, std::int32_t w) {
  const std::int32_t base = 64 * w;  // below n/2 + 1, so base +- turn stays in -n..2n
  std::uint64_t covered = ReadBits(m.levels + static_cast<std::size_t>(m.radius) * m.stride, base);
  for (std::int32_t t = 1; t <= m.radius && covered != ~std::uint64_t{0}; ++t) {
    const std::uint64_t* level = m.levels + static_cast<std::size_t>(m.radius - t) * m.stride;
    const std::int32_t from = base - m.turns[t];
    const std::int32_t to = base + m.turns[t];
    covered |=
        ReadBits(level, from < 0 ? from + m.n : from) | ReadBits(level, to >= m.n ? to - m.n : to);
  }
  return covered;
}

}  // namespace

void BallCover::Push(std::int32_t i, std::int32_t s, bool outerInPlace) {
  // Within j steps of the longer prefix: within j steps without s, or one
  // step of +-s from within j - 1 steps of the longer prefix (bit x from
  // bits x - s and x + s). Level 0 is {0} for every prefix.
  if (d_ == 0) return;
  const Turn turn{
      Level(i + 1, 1),
      Level(i, 1),
      stride_,
      d_,
      n_ - s,
      s,
      n_,
      period_,
      direct_,
      words_,
      counted_ ? &reached_[static_cast<std::size_t>(i + 1) * static_cast<std::size_t>(d_ + 1)]
               : nullptr,
      outerInPlace};
  if (wide_) {
    TurnWide(turn);
  } else {
    TurnNarrow(turn);
  }
}

BallCover::Word BallCover::CoverWord(std::int32_t i, std::int32_t w, std::int32_t radius) const {
  return CoverWordOf(MissCount{Level(i, 0), stride_, turns_.data(), radius, n_, 0, 0}, w);
}

void BallCover::TurnsOf(std::int32_t c) {
  std::int32_t turn = 0;
  for (std::int32_t t = 1; t <= d_; ++t) {
    turn += c;
    if (turn >= n_) turn -= n_;
    turns_[static_cast<std::size_t>(t)] = turn;
  }
}

namespace {

// The words of the ball of the radius from word w on, as CoverWord has
// them one at a time: level radius, and level radius - t turned by +-t c.
// The residues word w misses given its covered bits: x and n - x each,
// n/2 only once.
[[gnu::always_inline]] inline std::int64_t MissedIn(const MissCount& m, std::int32_t w,
                                                    std::uint64_t covered) {
  const std::uint64_t miss = ~covered & (w == m.lastWord ? m.lastMask : ~std::uint64_t{0});
  const bool middle = w == m.lastWord && m.n % 2 == 0 && ((miss >> (m.n / 2 % 64)) & 1) != 0;
  return 2 * std::popcount(miss) - (middle ? 1 : 0);
}

template <typename V>
[[gnu::always_inline]] inline V CoverWords(const MissCount& m, std::int32_t w) {
  const std::int32_t base = 64 * w;
  V covered = ReadWordsAt<V>(m.levels + static_cast<std::size_t>(m.radius) * m.stride,
                             static_cast<std::uint32_t>(base));
  for (std::int32_t t = 1; t <= m.radius; ++t) {
    const std::uint64_t* level = m.levels + static_cast<std::size_t>(m.radius - t) * m.stride;
    const std::int32_t from = base - m.turns[t];
    const std::int32_t to = base + m.turns[t];
    covered |= ReadWordsAt<V>(level, static_cast<std::uint32_t>(from < 0 ? from + m.n : from)) |
               ReadWordsAt<V>(level, static_cast<std::uint32_t>(to >= m.n ? to - m.n : to));
  }
  return covered;
}

// The residues missed, x and n - x each (n/2 once), a vector of words at a
// time from the vector that missed last: it likely misses again, and the
// count passes the limit sooner.
template <typename V>
[[gnu::always_inline]] inline std::int64_t CountMisses(const MissCount& m, std::int64_t limit,
                                                       std::int32_t& lastMiss) {
  constexpr auto lanes = static_cast<std::int32_t>(kLanes<V>);
  const std::int32_t blocks = m.lastWord / lanes + 1;
  const std::int32_t first = lastMiss >= blocks ? 0 : lastMiss;
  std::int64_t missed = 0;
  for (std::int32_t step = 0; step < blocks; ++step) {
    std::int32_t b = first + step;
    if (b >= blocks) b -= blocks;
    const V covered = CoverWords<V>(m, b * lanes);
    bool any = false;
    for (std::int32_t j = 0; j < lanes && b * lanes + j <= m.lastWord; ++j) {
      const std::int32_t w = b * lanes + j;
      const std::int64_t word = MissedIn(m, w, covered[j]);
      any = any || word != 0;
      missed += word;
    }
    if (!any) continue;
    lastMiss = b;
    if (missed > limit) return missed;
  }
  return missed;
}

// The same a word at a time, with the stop at the first turn that covers
// a word.
[[gnu::always_inline]] inline std::int64_t CountMissesByWord(const MissCount& m, std::int64_t limit,
                                                             std::int32_t& lastMiss) {
  const std::int32_t first = lastMiss > m.lastWord ? 0 : lastMiss;
  std::int64_t missed = 0;
  for (std::int32_t step = 0; step <= m.lastWord; ++step) {
    std::int32_t w = first + step;
    if (w > m.lastWord) w -= m.lastWord + 1;
    const std::int64_t word = MissedIn(m, w, CoverWordOf(m, w));
    if (word == 0) continue;
    missed += word;
    lastMiss = w;
    if (missed > limit) return missed;
  }
  return missed;
}

std::int64_t MissesBaseline(const MissCount& m, std::int64_t limit, std::int32_t& lastMiss) {
  return CountMissesByWord(m, limit, lastMiss);
}

[[gnu::target("popcnt")]] std::int64_t MissesPopcnt(const MissCount& m, std::int64_t limit,
                                                    std::int32_t& lastMiss) {
  return CountMissesByWord(m, limit, lastMiss);
}

[[gnu::target("avx2,popcnt")]] std::int64_t MissesWide(const MissCount& m, std::int64_t limit,
                                                       std::int32_t& lastMiss) {
  return CountMisses<WideWords>(m, limit, lastMiss);
}

}  // namespace

namespace {

// The bits of `a` below n that are set in `b` from bit `shift` on too.
[[gnu::always_inline]] inline std::int64_t CountOverlap(const std::uint64_t* a,
                                                        const std::uint64_t* b, std::int32_t shift,
                                                        std::int32_t n, std::int64_t limit) {
  const std::int32_t full = n / 64;
  std::int64_t count = 0;
  for (std::int32_t w = 0; w < full; ++w) {
    count += std::popcount(a[w] & ReadBits(b, 64 * w + shift));
    if (count > limit) return count;
  }
  if (n % 64 != 0) {
    const std::uint64_t below = (std::uint64_t{1} << (n % 64)) - 1;
    count += std::popcount(a[full] & ReadBits(b, 64 * full + shift) & below);
  }
  return count;
}

std::int64_t OverlapBaseline(const std::uint64_t* a, const std::uint64_t* b, std::int32_t shift,
                             std::int32_t n, std::int64_t limit) {
  return CountOverlap(a, b, shift, n, limit);
}

[[gnu::target("popcnt")]] std::int64_t OverlapPopcnt(const std::uint64_t* a, const std::uint64_t* b,
                                                     std::int32_t shift, std::int32_t n,
                                                     std::int64_t limit) {
  return CountOverlap(a, b, shift, n, limit);
}

}  // namespace

std::int64_t BallCover::Overlap(std::int32_t i, std::int32_t a, std::int32_t b, std::int32_t c,
                                std::int64_t limit) const {
  // x - c is within b steps: bit x + n - c of level b, below 2n.
  const std::int32_t shift = n_ - c;
  return wide_ ? OverlapPopcnt(Level(i, a), Level(i, b), shift, n_, limit)
               : OverlapBaseline(Level(i, a), Level(i, b), shift, n_, limit);
}

std::int64_t BallCover::Misses(std::int32_t i, std::int32_t c, std::int64_t limit,
                               std::int32_t radius) {
  if (radius < 0) radius = d_;
  TurnsOf(c);
  const std::int32_t half = n_ / 2;
  const int lastBits = half % 64 + 1;
  const MissCount count{Level(i, 0),
                        stride_,
                        turns_.data(),
                        radius,
                        n_,
                        half / 64,
                        lastBits == 64 ? ~Word{0} : (Word{1} << lastBits) - 1};
  std::int32_t& lastMiss = lastMiss_[static_cast<std::size_t>(radius)];
  // On a short ring a word at a time stops sooner: at the first word past
  // the limit, and at the first turn that covers a word. Every processor
  // with AVX2 has popcnt; the baseline build does not assume it.
  if (!wide_) return MissesBaseline(count, limit, lastMiss);
  if (count.lastWord >= kWideFrom) return MissesWide(count, limit, lastMiss);
  return MissesPopcnt(count, limit, lastMiss);
}

bool BallCover::Covers(std::int32_t i, std::int32_t c) {
  TurnsOf(c);
  const std::int32_t half = n_ / 2;
  const std::int32_t lastWord = half / 64;
  const int lastBits = half % 64 + 1;
  const Word lastMask = lastBits == 64 ? ~Word{0} : (Word{1} << lastBits) - 1;
  std::int32_t& lastMiss = lastMiss_[static_cast<std::size_t>(d_)];
  if (lastMiss > lastWord) lastMiss = 0;
  for (std::int32_t step = 0; step <= lastWord; ++step) {
    std::int32_t w = lastMiss + step;
    if (w > lastWord) w -= lastWord + 1;
    const Word need = w == lastWord ? lastMask : ~Word{0};
    if ((CoverWord(i, w, d_) & need) != need) {
      lastMiss = w;
      return false;
    }
  }
  return true;
}

}  // namespace circscan
