#include "largest/overlap_filter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "common/bit_vectors.h"
#include "common/bit_words.h"

namespace circscan {
namespace {

using Word = std::uint64_t;

// Words past the counted ones that a vector may read or write.
constexpr std::size_t kSpare = 4;

// The counters hold up to ten bits.
constexpr std::int64_t kMostCounted = 1 << 10;

struct Counting {
  const Word* outer;          // level d, read without a wrap
  const std::int32_t* inner;  // the residues y of level d - 1
  std::size_t count;
  std::int32_t firstWord;
  std::size_t span;  // words counted
  Word* planes;      // Bits + 1 planes of span + kSpare words
};

// For each residue y of level d - 1, the s with y + s in level d are level d
// read from y on; they are added into bit-sliced counters, one plane per
// bit of the count and an overflow plane once the count passes what the
// others hold. A vector of them stays in registers while every y is added.
template <typename V, int Bits>
[[gnu::always_inline]] inline void Count(const Counting& c) {
  const std::size_t stride = c.span + kSpare;
  const auto base = static_cast<std::uint32_t>(64 * c.firstWord);
  for (std::size_t v = 0; v < c.span; v += kLanes<V>) {
    V planes[Bits + 1] = {};
    for (std::size_t i = 0; i < c.count; ++i) {
      V carry = ReadWordsAt<V>(c.outer, base + static_cast<std::uint32_t>(c.inner[i] + 64 * v));
      for (int b = 0; b < Bits; ++b) {
        const V counter = planes[b];
        planes[b] = counter ^ carry;
        carry &= counter;
      }
      planes[Bits] |= carry;
    }
    for (int b = 0; b <= Bits; ++b)
      StoreWords(c.planes + static_cast<std::size_t>(b) * stride + v, planes[b]);
  }
}

template <typename V>
[[gnu::always_inline]] inline void CountAny(const Counting& c, int bits) {
  switch (bits) {
    case 0:
      return Count<V, 0>(c);
    case 1:
      return Count<V, 1>(c);
    case 2:
      return Count<V, 2>(c);
    case 3:
      return Count<V, 3>(c);
    case 4:
      return Count<V, 4>(c);
    case 5:
      return Count<V, 5>(c);
    case 6:
      return Count<V, 6>(c);
    case 7:
      return Count<V, 7>(c);
    case 8:
      return Count<V, 8>(c);
    case 9:
      return Count<V, 9>(c);
    default:
      return Count<V, 10>(c);
  }
}

void CountNarrow(const Counting& c, int bits) { CountAny<NarrowWords>(c, bits); }
[[gnu::target("avx2")]] void CountWide(const Counting& c, int bits) {
  CountAny<WideWords>(c, bits);
}

}  // namespace

OverlapFilter::OverlapFilter(std::int32_t n)
    : n_(n), words_(n / 2 / 64 + 1), inner_(static_cast<std::size_t>(n)) {}

// The counts are then compared with `allowed` plane by plane, from the top.
void OverlapFilter::Allowed(const BallCover& cover, std::int32_t i, std::int32_t first,
                            std::int64_t allowed, Word* out) {
  const std::int32_t firstWord = first / 64;
  const auto span = static_cast<std::size_t>(words_ - firstWord);
  if (allowed < 0 || allowed >= kMostCounted) {
    // Past the counters, nothing is ruled out.
    std::fill(out + firstWord, out + words_, allowed < 0 ? 0 : ~Word{0});
    return;
  }
  const std::int32_t d = cover.radius();
  const Word* inner = cover.LevelBits(i, d - 1);
  std::size_t count = 0;
  for (std::int32_t w = 0; 64 * w < n_; ++w) {
    for (Word word = inner[w]; word != 0; word &= word - 1) {
      const std::int32_t y = 64 * w + std::countr_zero(word);
      if (y >= n_) break;
      inner_[count++] = y;
    }
  }
  const int bits = std::bit_width(static_cast<std::uint64_t>(allowed));
  const std::size_t stride = span + kSpare;
  planes_.resize(static_cast<std::size_t>(bits + 1) * stride);
  // Level d is read from below n + n/2 for up to n/2 + 64 bits.
  const Counting counting{cover.LevelBits(i, d), inner_.data(), count, firstWord, span,
                          planes_.data()};
  if (WideVectors()) {
    CountWide(counting, bits);
  } else {
    CountNarrow(counting, bits);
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
