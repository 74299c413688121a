// Runs of words of a bit set read from any bit, a vector of words at a time.
// Written once for vectors of any width: the callers build them twice, for
// the baseline instruction set (two words) and, where the processor has
// AVX2, four. Always inlined, so that no vector crosses a call; a file that
// includes this says `#pragma GCC diagnostic ignored "-Wpsabi"`, of which GCC
// would otherwise warn at its end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/bit_words.h"

namespace circscan {

// Whether the wide builds run: where the processor has AVX2, unless the
// environment sets CIRCSCAN_NARROW_VECTORS (the tests run both).
inline bool WideVectors() {
  static const bool wide =
      __builtin_cpu_supports("avx2") != 0 && std::getenv("CIRCSCAN_NARROW_VECTORS") == nullptr;
  return wide;
}

namespace detail {
[[gnu::always_inline]] inline std::int32_t CountBitsOf(const std::uint64_t* words,
                                                       std::size_t count) {
  std::int32_t bits = 0;
  for (std::size_t w = 0; w < count; ++w) bits += std::popcount(words[w]);
  return bits;
}
inline std::int32_t CountBitsBaseline(const std::uint64_t* words, std::size_t count) {
  return CountBitsOf(words, count);
}
[[gnu::target("popcnt")]] inline std::int32_t CountBitsPopcnt(const std::uint64_t* words,
                                                              std::size_t count) {
  return CountBitsOf(words, count);
}
}  // namespace detail

// The bits set in words[0..count); the baseline has no popcnt instruction,
// and every processor with AVX2 has it.
inline std::int32_t CountBits(const std::uint64_t* words, std::size_t count) {
  return WideVectors() ? detail::CountBitsPopcnt(words, count)
                       : detail::CountBitsBaseline(words, count);
}

using NarrowWords = std::uint64_t __attribute__((vector_size(16)));
using WideWords = std::uint64_t __attribute__((vector_size(32)));

template <typename V>
constexpr std::size_t kLanes = sizeof(V) / sizeof(std::uint64_t);

template <typename V>
[[gnu::always_inline]] inline V LoadWords(const std::uint64_t* at) {
  V v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <typename V>
[[gnu::always_inline]] inline void StoreWords(std::uint64_t* at, V v) {
  std::memcpy(at, &v, sizeof v);
}

// The words starting at bit p; one word past them must exist.
template <typename V>
[[gnu::always_inline]] inline V ReadWordsAt(const std::uint64_t* bits, std::uint32_t p) {
  const std::uint64_t* at = bits + (p >> 6);
  const unsigned shift = p & 63;
  // Two steps, so that a shift of 0 leaves nothing of the next word.
  return (LoadWords<V>(at) >> shift) | ((LoadWords<V>(at + 1) << (63 - shift)) << 1);
}

// out[0..count) |= the bits of `in` from bit p on; in[p / 64 + count] is read
// only when p is not a multiple of 64.
template <typename V>
[[gnu::always_inline]] inline void OrFrom(std::uint64_t* out, const std::uint64_t* in,
                                          std::uint32_t p, std::size_t count) {
  std::size_t w = 0;
  for (; w + kLanes<V> <= count; w += kLanes<V>) {
    StoreWords(out + w,
               LoadWords<V>(out + w) | ReadWordsAt<V>(in, p + 64 * static_cast<std::uint32_t>(w)));
  }
  for (; w < count; ++w) out[w] |= ReadBits(in, static_cast<std::int32_t>(p + 64 * w));
}

}  // namespace circscan
