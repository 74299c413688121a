// The later generators x that certainly keep a set holding 1 from being the
// smallest member of its unit class, as a bit set over 1..n/2 per position.
// For a set {1, second, s2, ...} a member with 1 and an element below second
// comes earlier in the lexicographic order; it arises when x^-1 s or s^-1 x
// folds below second for a generator s before x (s = 1 included). Both
// conditions name, for each s, the x of the form Fold(s y) or Fold(s y^-1)
// with y < second, so the set of x to pass over is built in O(second) steps
// per generator instead of tested in O(k) steps per x.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace circscan {

// What the masks need of n alone, built once per N and shared by the
// threads' walks.
struct UnitTables {
  explicit UnitTables(std::int32_t n);

  // The units u other than +-1 with u g = +-g, folded: they map a set that
  // starts with g onto other sets that start with g.
  const std::vector<std::int32_t>& Stabiliser(std::int32_t g) const;

  std::vector<std::int32_t> inverses;  // FoldedInverses(n)
  // For s = 1..n/2, with g = gcd(s, n): g, and (s/g)^-1 modulo n/g (0 when
  // n/g is 1).
  std::vector<std::int32_t> gcd;
  std::vector<std::int32_t> reducedInverses;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> stabilisers;  // by divisor g
};

// For sets {g, second, ...} with g > 1 none of whose generators is a unit:
// the later generators x that some unit u of the stabiliser of g maps below
// second, Fold(u x) < second, which makes u S an earlier member of the
// class. Bit x of `mask` (n/2 / 64 + 1 words) is set for them; true when
// `second` itself is one, so that no set of the task is the smallest.
bool MarkStabilised(std::int32_t n, const UnitTables& tables, std::int32_t g, std::int32_t second,
                    std::vector<std::uint64_t>& mask);

class UnitClassMask {
 public:
  // For sets of up to `depth` generators.
  UnitClassMask(std::int32_t n, const UnitTables& tables, std::int32_t depth);

  // For the sets {1, second, ...}: the mask of position 1, from the 1 alone.
  void Start(std::int32_t second);
  // The mask of position p + 1: that of position p with the generator s at
  // p, 1 <= p (the first call adds the second itself). What s adds depends
  // only on s and the second, so it is kept until the next Start.
  void Add(std::int32_t p, std::int32_t s);
  bool Excluded(std::int32_t p, std::int32_t x) const {
    const auto& mask = masks_[static_cast<std::size_t>(p)];
    return ((mask[static_cast<std::size_t>(x) >> 6] >> (x & 63)) & 1) != 0;
  }
  // Bits 64 w .. 64 w + 63 of position p's mask.
  std::uint64_t Bits(std::int32_t p, std::int32_t w) const {
    return masks_[static_cast<std::size_t>(p)][static_cast<std::size_t>(w)];
  }

 private:
  void Mark(std::uint64_t* mask, std::int64_t x) const;
  void MarkQuotients(std::uint64_t* mask, std::int32_t s) const;
  const std::uint64_t* Marks(std::int32_t s);

  std::int32_t n_;
  const UnitTables& tables_;
  std::int32_t second_ = 0;
  std::vector<std::vector<std::uint64_t>> masks_;
  std::size_t words_;
  // What each s adds, at s * words_, valid where its stamp is the Start's.
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

}  // namespace circscan
