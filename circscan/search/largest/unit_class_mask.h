// The later generators x that certainly keep a set from being the smallest
// member of its unit class, as a bit set over 1..n/2 per position. A set
// {g, second, ...} (g the smallest gcd of a generator with n) is the
// smallest only when no member u S (u a unit) that holds g has an element
// below second. Such a member arises from a generator e with u e = +-g, that
// is gcd(e, n) = g and u = +-(e/g)^-1 modulo n/g, and it comes earlier when
// u maps another generator below second. For a later x this happens when x
// is e and some earlier s has Fold(u s) < second, or some earlier s is e and
// Fold(u x) < second (s = g included: its units are the stabiliser of g).
// Both name, for each s, the x of the form Fold(g u^-1) or Fold(v y) with
// y < second, so the set of x to pass over is built in O(second) steps per
// generator instead of tested in O(k) steps per x.
#pragma once

#include <cstdint>
#include <vector>

namespace circscan {

// What the masks need of n alone, built once per N and shared by the
// threads' walks.
struct UnitTables {
  explicit UnitTables(std::int32_t n);

  std::vector<std::int32_t> inverses;  // FoldedInverses(n)
  // For s = 1..n/2, with g = gcd(s, n): g, and (s/g)^-1 modulo n/g (0 when
  // n/g is 1).
  std::vector<std::int32_t> gcd;
  std::vector<std::int32_t> reducedInverses;
};

class UnitClassMask {
 public:
  // For sets of up to `depth` generators.
  UnitClassMask(std::int32_t n, const UnitTables& tables, std::int32_t depth);

  // For the sets {g, second, ...}: the mask of position 1, from g alone.
  // False when it holds the second itself: no set of the task is the
  // smallest of its class.
  bool Start(std::int32_t g, std::int32_t second);
  // The mask of position p + 1: that of position p with the generator s at
  // p, 1 <= p (the first call adds the second itself). What s adds depends
  // only on s, g and the second, so it is kept until the next Start.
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
  void MarkMultiples(std::uint64_t* mask, std::int32_t s) const;
  void MarkQuotients(std::uint64_t* mask, std::int32_t s) const;
  const std::uint64_t* Marks(std::int32_t s);

  std::int32_t n_;
  const UnitTables& tables_;
  std::int32_t g_ = 1;
  std::int32_t second_ = 0;
  std::vector<std::vector<std::uint64_t>> masks_;
  std::size_t words_;
  static constexpr std::size_t kMaxMarkWords = std::size_t{1} << 23;  // 64 MB
  // What each s adds, at s * words_, valid where its stamp is the Start's;
  // past kMaxMarkWords only the last s's, in words_ words.
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

}  // namespace circscan
