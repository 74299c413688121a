#include "overlap_filter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "bit_vectors.h"
#include "bit_words.h"

namespace circscan {
namespace {

using Word = std::uint64_t;

// Words past the counted ones that a vector may read or write.
constexpr std::size_t kSpare = 4;

struct Counting {
  const Word* outer;  // level d from bit 0 to n + n/2 + a vector, without a wrap
  const Word* inner;  // level d - 1
  std::int32_t n;
  std::int32_t firstWord;
  std::size_t span;  // words counted
  int bits;          // planes below the overflow
  Word* planes;      // bits + 1 planes of span + kSpare words
};

// For each residue y of level d - 1, the s with y + s in level d are level d
// read from y on; they are added into bit-sliced counters, one plane per bit
// of the count and an overflow plane once the count passes what the others
// hold.
template <typename V>
[[gnu::always_inline]] inline void Count(const Counting& c) {
  const std::size_t stride = c.span + kSpare;
  const auto base = static_cast<std::uint32_t>(64 * c.firstWord);
  for (std::int32_t w = 0; 64 * w < c.n; ++w) {
    for (Word word = c.inner[w]; word != 0; word &= word - 1) {
      const std::int32_t y = 64 * w + std::countr_zero(word);
      if (y >= c.n) break;
      for (std::size_t v = 0; v < c.span; v += kLanes<V>) {
        V carry = ReadWordsAt<V>(c.outer, base + static_cast<std::uint32_t>(y + 64 * v));
        Word* plane = c.planes + v;
        for (int b = 0; b < c.bits; ++b, plane += stride) {
          const V counter = LoadWords<V>(plane);
          StoreWords(plane, counter ^ carry);
          carry &= counter;
        }
        StoreWords(plane, LoadWords<V>(plane) | carry);
      }
    }
  }
}

void CountNarrow(const Counting& c) { Count<NarrowWords>(c); }
[[gnu::target("avx2")]] void CountWide(const Counting& c) { Count<WideWords>(c); }

}  // namespace

OverlapFilter::OverlapFilter(std::int32_t n)
    : n_(n),
      words_(n / 2 / 64 + 1),
      outer_(static_cast<std::size_t>(n + n / 2) / 64 + 3 + 2 * kSpare) {}

// The counts are then compared with `allowed` plane by plane, from the top.
void OverlapFilter::Allowed(const BallCover& cover, std::int32_t i, std::int32_t first,
                            std::int64_t allowed, Word* out) {
  const std::int32_t firstWord = first / 64;
  const auto span = static_cast<std::size_t>(words_ - firstWord);
  if (allowed < 0) {
    std::fill(out + firstWord, out + words_, 0);
    return;
  }
  // Level d read without a wrap: bit x of outer_ is residue x mod n.
  const std::int32_t d = cover.radius();
  const Word* level = cover.LevelBits(i, d);
  for (std::size_t w = 0; w < outer_.size(); ++w) {
    outer_[w] = ReadBits(level, static_cast<std::int32_t>(64 * w % static_cast<std::size_t>(n_)));
  }
  const int bits = std::bit_width(static_cast<std::uint64_t>(allowed));
  const std::size_t stride = span + kSpare;
  planes_.assign(static_cast<std::size_t>(bits + 1) * stride, 0);
  const Counting counting{outer_.data(), cover.LevelBits(i, d - 1), n_, firstWord, span, bits,
                          planes_.data()};
  if (WideVectors()) {
    CountWide(counting);
  } else {
    CountNarrow(counting);
  }
  for (std::size_t v = 0; v < span; ++v) {
    Word greater = planes_[static_cast<std::size_t>(bits) * stride + v];
    Word equal = ~greater;
    for (int b = bits - 1; b >= 0; --b) {
      const Word plane = planes_[static_cast<std::size_t>(b) * stride + v];
      if (((allowed >> b) & 1) == 0) {
        greater |= equal & plane;
        equal &= ~plane;
      } else {
        equal &= plane;
      }
    }
    out[static_cast<std::size_t>(firstWord) + v] = ~greater;
  }
}

}  // namespace circscan
