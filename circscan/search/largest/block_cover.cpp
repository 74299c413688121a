#include "largest/block_cover.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "common/bit_vectors.h"
#include "common/bit_words.h"
#include "common/number_theory.h"

namespace circscan {
namespace {

using Word = std::uint64_t;

// Calls f(x) for each bit x below `end` that is set.
template <typename F>
void ForEachBit(const Word* bits, std::int32_t end, F f) {
  for (std::int32_t w = 0; 64 * w < end; ++w) {
    Word word = bits[w];
    while (word != 0) {
      const std::int32_t x = 64 * w + std::countr_zero(word);
      if (x >= end) return;
      f(x);
      word &= word - 1;
    }
  }
}

inline bool Has(const Word* bits, std::int32_t x) { return ((bits[x >> 6] >> (x & 63)) & 1) != 0; }

inline void Set(Word* bits, std::uint32_t x) { bits[x >> 6] |= Word{1} << (x & 63); }

// Entries of the place and spread tables above which the decimation is not
// worth its memory: N up to several thousand at the diameters `largest`
// reaches.
constexpr std::size_t kMaxPlaces = std::size_t{1} << 22;

// Candidate words are handled a vector at a time; the widest holds eight.
constexpr std::size_t kVectorWords = 8;

struct Filtering {
  const Word* nearest;  // the prefix's level d - 1, read in place for t = 1
  const Word* decimated;
  const std::uint32_t* places;  // 2 (d - 1) of them per residue, for t = 2..d
  std::int32_t reads;           // 2 (d - 1)
  std::int32_t n;
  Word* candidates;
  std::int32_t first;  // candidate words first..last - 1 may be nonzero
  std::int32_t last;
};

// Keeps the candidates with which residue x is reached; narrows first..last
// to the words still holding some, and tells whether x removed any.
template <typename V>
[[gnu::always_inline]] inline bool Keep(Filtering& f, std::int32_t x) {
  constexpr auto kStep = static_cast<std::int32_t>(kLanes<V>);
  const std::uint32_t* place = f.places + static_cast<std::ptrdiff_t>(x) * f.reads;
  // One step of c: x - c and x + c in level d - 1, that is c - x and c + x.
  const auto down = static_cast<std::uint32_t>(x == 0 ? 0 : f.n - x);
  const auto up = static_cast<std::uint32_t>(x);
  V removed{};
  for (std::int32_t w = f.first; w < f.last; w += kStep) {
    const auto offset = static_cast<std::uint32_t>(64 * w);
    V reach = ReadWordsAt<V>(f.nearest, down + offset) | ReadWordsAt<V>(f.nearest, up + offset);
    for (std::int32_t j = 0; j < f.reads; ++j) {
      reach |= ReadWordsAt<V>(f.decimated, place[j] + offset);
    }
    const V kept = LoadWords<V>(f.candidates + w);
    removed |= kept & ~reach;
    StoreWords(f.candidates + w, kept & reach);
  }
  while (f.first < f.last && f.candidates[f.first] == 0) ++f.first;
  while (f.last > f.first && f.candidates[f.last - 1] == 0) --f.last;
  for (std::size_t lane = 0; lane < kLanes<V>; ++lane) {
    if (removed[lane] != 0) return true;
  }
  return false;
}

// At most `few` candidates left.
[[gnu::always_inline]] inline bool Settled(const Filtering& f, int few) {
  int left = 0;
  for (std::int32_t w = f.first; w < f.last && left <= few; ++w) {
    left += std::popcount(f.candidates[w]);
  }
  return left <= few;
}

struct Residues {
  const Word* top;  // level d: reached by every candidate
  std::int32_t half;
  std::array<std::int32_t, 2>* killers;
  const std::vector<std::int32_t>* order;
};

template <typename V>
[[gnu::always_inline]] inline bool Filter(Filtering& f, const Residues& r, int few) {
  if (few > 0 && Settled(f, few)) return true;
  auto& killers = *r.killers;
  for (const std::int32_t x : killers) {
    if (Has(r.top, x)) continue;
    Keep<V>(f, x);
    if (f.first == f.last) return false;
    if (few > 0 && Settled(f, few)) return true;
  }
  for (const std::int32_t x : *r.order) {
    if (Has(r.top, x)) continue;
    if (Keep<V>(f, x) && x != killers[0]) {
      std::copy_backward(killers.begin(), killers.end() - 1, killers.end());
      killers[0] = x;
    }
    if (f.first == f.last) return false;
    if (few > 0 && Settled(f, few)) return true;
  }
  return true;
}

bool FilterNarrow(Filtering& f, const Residues& r, int few) {
  return Filter<NarrowWords>(f, r, few);
}
[[gnu::target("avx2,popcnt")]] bool FilterWide(Filtering& f, const Residues& r, int few) {
  return Filter<WideWords>(f, r, few);
}

}  // namespace

// Below 128 a ring has too few last generators for the decimation to pay.
bool BlockLayout::Fits(std::int32_t n, std::int32_t d) {
  return n >= 128 && d >= 1 &&
         (static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(d) * 2 <= kMaxPlaces;
}

BlockLayout::BlockLayout(std::int32_t n, std::int32_t d, bool halfTurn)
    : n_(n),
      d_(d),
      halfTurn_(halfTurn),
      // One vector more than the candidates fill, so that a vector may start
      // at any of their words.
      candidateWords_(static_cast<std::size_t>(n / 2) / 64 + 1 + kVectorWords),
      words_((static_cast<std::size_t>(n) + 64 * candidateWords_) / 64 + 2) {
  std::vector<std::int64_t> stepInverse;  // (t/g)^-1 mod n/g, g = gcd(t, n)
  for (std::int32_t t = 1; t <= d; ++t) {
    arrayOf_.push_back(arrays_);
    const auto g = static_cast<std::int32_t>(Gcd(t, n));
    gcd_.push_back(g);
    if (t >= 2) arrays_ += static_cast<std::uint32_t>(g);
    stepInverse.push_back(n / g == 1 ? 0 : InverseMod(t / g, n / g));
  }
  // t c + a is t (c + shift) + r with r = a mod g and t shift = a - r: with
  // t = g t' and n = g n', shift = t'^-1 (a - r) / g modulo n'.
  const auto bitOf = [&](std::int32_t t, std::int32_t a) {
    const auto step = static_cast<std::size_t>(t - 1);
    const std::int32_t g = gcd_[step];
    const auto shift = static_cast<std::uint32_t>(stepInverse[step] * (a / g) % (n / g));
    const std::uint32_t array = arrayOf_[step] + static_cast<std::uint32_t>(a % g);
    return array * static_cast<std::uint32_t>(words_ * 64) + shift;
  };
  const std::int32_t half = n / 2;
  const auto steps = static_cast<std::size_t>(d - 1);
  places_.resize((static_cast<std::size_t>(half) + 1) * steps * 2);
  for (std::int32_t x = 0; x <= half; ++x) {
    for (std::int32_t t = 2; t <= d; ++t) {
      const std::size_t at =
          (static_cast<std::size_t>(x) * steps + static_cast<std::size_t>(t - 2)) * 2;
      places_[at] = bitOf(t, (n - x) % n);  // x - t c: t c - x by symmetry
      places_[at + 1] = bitOf(t, x);        // x + t c
    }
  }
  // Residues near each other are reached by mostly the same generators, so
  // they are tried in a scattered order, the same for every run (residues in
  // order took a quarter more tests; a fixed stride of 0.618 n / 2 a tenth).
  order_.resize(static_cast<std::size_t>(half) + 1);
  std::iota(order_.begin(), order_.end(), 0);
  std::shuffle(order_.begin(), order_.end(), std::mt19937(7));
  // Residue y of level d - t is t i + r, r = y mod g, for the i with
  // t' i = (y - r) / g modulo n'; the first of them is below the period n'.
  spread_.resize(steps * static_cast<std::size_t>(n));
  for (std::int32_t t = 2; t <= d; ++t) {
    for (std::int32_t y = 0; y < n; ++y) {
      spread_[static_cast<std::size_t>(t - 2) * static_cast<std::size_t>(n) +
              static_cast<std::size_t>(y)] = bitOf(t, y);
    }
  }
}

BlockCover::BlockCover(const BlockLayout& layout)
    : layout_(layout),
      n_(layout.n_),
      d_(layout.d_),
      wide_(WideVectors()),
      decimated_(layout.arrays_ * layout.words_) {
  // Level 0 is {0} for every prefix, so its arrays are made once.
  if (d_ >= 2) Spread(d_, 0);
}

// Bit i of array (t, r), r < g = gcd(t, n), is residue t i + r of level
// d - t; the array's period is n / g, since t n / g = 0. Only the first
// period is set from the level's residues, the rest repeats it.
template <typename Residues>
void BlockCover::Decimate(std::int32_t t, Residues residues) {
  const auto step = static_cast<std::size_t>(t - 1);
  const std::int32_t g = layout_.gcd_[step];
  const std::int32_t period = n_ / g;
  const std::size_t words = layout_.words_;
  Word* first = &decimated_[layout_.arrayOf_[step] * words];
  for (std::int32_t r = 0; r < g; ++r) {
    std::fill_n(first + static_cast<std::size_t>(r) * words, (period >> 6) + 1, 0);
  }
  const std::uint32_t* spread = &layout_.spread_[(step - 1) * static_cast<std::size_t>(n_)];
  residues([&](std::int32_t y) { Set(decimated_.data(), spread[y]); });
  for (std::int32_t r = 0; r < g; ++r) Repeat(first + static_cast<std::size_t>(r) * words, period);
}

void BlockCover::Spread(std::int32_t t, std::int32_t y) {
  Decimate(t, [y](auto set) { set(y); });
}

// Bits from `period` on as copies of the bits `period` before them, the
// first `period` bits being set. A period below 64 is first repeated bit by
// bit up to a multiple of it that is not, so that every word read below is
// complete before it is read.
void BlockCover::Repeat(Word* bits, std::int32_t period) const {
  // A read starts below the period and goes on for the candidates, 0..n/2.
  const std::int32_t end = period + n_ / 2 + 1;
  std::int32_t whole = period;
  if (period < 64) {
    whole = (64 + period - 1) / period * period;
    for (std::int32_t i = period; i < whole; ++i) {
      const Word bit = (bits[(i - period) >> 6] >> ((i - period) & 63)) & 1;
      bits[i >> 6] = (bits[i >> 6] & ~(Word{1} << (i & 63))) | (bit << (i & 63));
    }
  }
  std::int32_t w = whole >> 6;
  const int shift = whole & 63;
  const Word low = shift == 0 ? 0 : bits[w] & ((Word{1} << shift) - 1);
  bits[w] = low | (ReadBits(bits, 0) << shift);
  for (++w; 64 * w < end; ++w) bits[w] = ReadBits(bits, 64 * w - whole);
}

// Level d - 1 is read in place, level 0 was spread once; level 1 is 0, the
// +-s of the generators and, with the half turn, n/2, without a scan of its
// words.
void BlockCover::Load(const BallCover& cover, std::int32_t i,
                      std::span<const std::int32_t> generators) {
  nearest_ = cover.LevelBits(i, d_ - 1);
  top_ = cover.LevelBits(i, d_);
  for (std::int32_t t = 2; t < d_ - 1; ++t) {
    const Word* level = cover.LevelBits(i, d_ - t);
    Decimate(t, [&](auto set) { ForEachBit(level, n_, set); });
  }
  if (d_ >= 3) {
    Decimate(d_ - 1, [&](auto set) {
      set(0);
      if (layout_.halfTurn_) set(n_ / 2);
      for (const std::int32_t s : generators) {
        set(s);
        set(n_ - s);
      }
    });
  }
}

bool BlockCover::Covering(Word* candidates, std::int32_t first, std::int32_t last, int few) {
  Filtering f{
      nearest_, decimated_.data(), layout_.places_.data(), 2 * (d_ - 1), n_, candidates, first,
      last};
  const Residues residues{top_, n_ / 2, &killers_, &layout_.order_};
  while (f.first < f.last && candidates[f.first] == 0) ++f.first;
  while (f.last > f.first && candidates[f.last - 1] == 0) --f.last;
  if (f.first == f.last) return false;
  return wide_ ? FilterWide(f, residues, few) : FilterNarrow(f, residues, few);
}

}  // namespace circscan
