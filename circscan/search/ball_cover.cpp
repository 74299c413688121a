#include "ball_cover.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "bit_vectors.h"
#include "bit_words.h"

namespace circscan {

BallCover::BallCover(std::int32_t n, std::int32_t d, std::int32_t depth)
    : n_(n),
      d_(d),
      words_((static_cast<std::size_t>(n) + 128 + 63) / 64),
      stride_(words_ + kPadding),
      bits_(static_cast<std::size_t>(depth + 1) * static_cast<std::size_t>(d + 1) * stride_),
      turns_(static_cast<std::size_t>(d) + 1),
      wide_(WideVectors()) {
  // The empty prefix reaches only 0, at every level, and every prefix
  // within 0 steps.
  for (std::int32_t i = 0; i <= depth; ++i) {
    for (std::int32_t j = 0; j <= (i == 0 ? d : 0); ++j) {
      Word* level = Level(i, j);
      for (std::size_t x = 0; x < words_ * 64; x += static_cast<std::size_t>(n)) {
        level[x >> 6] |= Word{1} << (x & 63);
      }
    }
  }
}

namespace {

struct Turn {
  std::uint64_t* out;
  const std::uint64_t* kept;  // OR-ed in as it is
  const std::uint64_t* in;    // OR-ed in turned both ways
  std::int32_t down;          // the bits read for out's bit 0
  std::int32_t up;
  std::int32_t n;
  std::size_t words;
};

// Bits that a start below n can run for before its words wrap.
inline std::size_t WordsBeforeWrap(std::int32_t n, std::int32_t p) {
  return static_cast<std::size_t>((n - p + 63) / 64);
}

// out = kept | in read from `down` | in read from `up`, the start of each
// word wrapping below n. Between wraps the shifts stay the same, so each run
// between them goes a vector at a time; a run's last vector may pass its
// end, into words that the next run writes again or into the padding.
template <typename V>
[[gnu::always_inline]] inline void TurnBothWays(const Turn& turn) {
  std::size_t w = 0;
  std::int32_t down = turn.down;
  std::int32_t up = turn.up;
  while (w < turn.words) {
    const std::size_t run =
        std::min({turn.words - w, WordsBeforeWrap(turn.n, down), WordsBeforeWrap(turn.n, up)});
    for (std::size_t v = 0; v < run; v += kLanes<V>) {
      const auto offset = static_cast<std::uint32_t>(64 * v);
      StoreWords(turn.out + w + v,
                 LoadWords<V>(turn.kept + w + v) |
                     ReadWordsAt<V>(turn.in, static_cast<std::uint32_t>(down) + offset) |
                     ReadWordsAt<V>(turn.in, static_cast<std::uint32_t>(up) + offset));
    }
    down += static_cast<std::int32_t>(64 * run);
    up += static_cast<std::int32_t>(64 * run);
    while (down >= turn.n) down -= turn.n;
    while (up >= turn.n) up -= turn.n;
    w += run;
  }
}

void TurnNarrow(const Turn& turn) { TurnBothWays<NarrowWords>(turn); }

[[gnu::target("avx2")]] void TurnWide(const Turn& turn) { TurnBothWays<WideWords>(turn); }

}  // namespace

void BallCover::Push(std::int32_t i, std::int32_t s) {
  // Within j steps of the longer prefix: within j steps without s, or one
  // step of +-s from within j - 1 steps of the longer prefix (bit x from
  // bits x - s and x + s). Level 0 is {0} for every prefix.
  for (std::int32_t j = 1; j <= d_; ++j) {
    const Turn turn{Level(i + 1, j), Level(i, j), Level(i + 1, j - 1), n_ - s, s, n_, words_};
    if (wide_) {
      TurnWide(turn);
    } else {
      TurnNarrow(turn);
    }
  }
}

BallCover::Word BallCover::CoverWord(std::int32_t i, std::int32_t w) const {
  const std::int32_t base = 64 * w;  // below n/2 + 1, so base +- turn stays in -n..2n
  Word covered = ReadBits(Level(i, d_), base);
  for (std::int32_t t = 1; t <= d_ && covered != ~Word{0}; ++t) {
    const Word* level = Level(i, d_ - t);
    const std::int32_t turn = turns_[static_cast<std::size_t>(t)];
    const std::int32_t from = base - turn;
    const std::int32_t to = base + turn;
    covered |=
        ReadBits(level, from < 0 ? from + n_ : from) | ReadBits(level, to >= n_ ? to - n_ : to);
  }
  return covered;
}

bool BallCover::Covers(std::int32_t i, std::int32_t c) {
  std::int32_t turn = 0;
  for (std::int32_t t = 1; t <= d_; ++t) {
    turn += c;
    if (turn >= n_) turn -= n_;
    turns_[static_cast<std::size_t>(t)] = turn;
  }
  const std::int32_t half = n_ / 2;
  const std::int32_t lastWord = half / 64;
  const int lastBits = half % 64 + 1;
  const Word lastMask = lastBits == 64 ? ~Word{0} : (Word{1} << lastBits) - 1;
  if (lastMiss_ > lastWord) lastMiss_ = 0;
  for (std::int32_t step = 0; step <= lastWord; ++step) {
    std::int32_t w = lastMiss_ + step;
    if (w > lastWord) w -= lastWord + 1;
    const Word need = w == lastWord ? lastMask : ~Word{0};
    if ((CoverWord(i, w) & need) != need) {
      lastMiss_ = w;
      return false;
    }
  }
  return true;
}

// Counted once per prefix, so the popcnt instruction pays where the machine
// has it; x86-64's baseline lacks it. Clang 14 (the fuzzing build) emits the
// clones of a member function without their resolver, so it gets one version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
std::int32_t
BallCover::Reached(std::int32_t i, std::int32_t j) const {
  const Word* level = Level(i, j);
  const auto full = static_cast<std::size_t>(n_) / 64;
  std::int32_t count = 0;
  for (std::size_t w = 0; w < full; ++w) count += std::popcount(level[w]);
  const int rest = n_ % 64;
  if (rest != 0) count += std::popcount(level[full] & ((Word{1} << rest) - 1));
  return count;
}

}  // namespace circscan
