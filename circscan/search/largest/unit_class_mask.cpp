#include "largest/unit_class_mask.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/number_theory.h"
#include "common/orbit.h"

namespace circscan {

UnitTables::UnitTables(std::int32_t n)
    : inverses(FoldedInverses(n)),
      gcd(static_cast<std::size_t>(n / 2) + 1),
      reducedInverses(gcd.size()) {
  for (std::int32_t s = 1; s <= n / 2; ++s) {
    const auto g = static_cast<std::int32_t>(Gcd(s, n));
    gcd[static_cast<std::size_t>(s)] = g;
    reducedInverses[static_cast<std::size_t>(s)] =
        n / g == 1 ? 0 : static_cast<std::int32_t>(InverseMod(s / g, n / g));
  }
}

UnitClassMask::UnitClassMask(std::int32_t n, const UnitTables& tables, std::int32_t depth)
    : n_(n),
      tables_(tables),
      masks_(static_cast<std::size_t>(std::max(depth, 2)),
             std::vector<std::uint64_t>(static_cast<std::size_t>(n / 2) / 64 + 1)),
      words_(static_cast<std::size_t>(n / 2) / 64 + 1),
      stamps_(static_cast<std::size_t>(n / 2) + 1) {}

void UnitClassMask::Mark(std::uint64_t* mask, std::int64_t x) const {
  // x is already below n here.
  const auto folded = static_cast<std::size_t>(x > n_ / 2 ? n_ - x : x);
  mask[folded >> 6] |= std::uint64_t{1} << (folded & 63);
}

bool UnitClassMask::Start(std::int32_t g, std::int32_t second) {
  g_ = g;
  second_ = second;
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  const std::uint64_t* marks = Marks(g);
  masks_[1].assign(marks, marks + words_);
  return !Excluded(1, second);
}

void UnitClassMask::Add(std::int32_t p, std::int32_t s) {
  const auto next = static_cast<std::size_t>(p) + 1;
  if (next >= masks_.size()) return;
  const std::uint64_t* marks = Marks(s);
  const auto& from = masks_[static_cast<std::size_t>(p)];
  auto& mask = masks_[next];
  for (std::size_t w = 0; w < words_; ++w) mask[w] = from[w] | marks[w];
}

const std::uint64_t* UnitClassMask::Marks(std::int32_t s) {
  // The table of every s takes n^2 / 32 bytes; past kMaxMarkWords (rings of
  // tens of thousands) each s's marks are built again where they are needed.
  std::uint64_t* marks = nullptr;
  if (stamps_.size() * words_ > kMaxMarkWords) {
    marks_.resize(words_);
    marks = marks_.data();
  } else {
    if (marks_.empty()) marks_.resize(stamps_.size() * words_);
    marks = &marks_[static_cast<std::size_t>(s) * words_];
    if (stamps_[static_cast<std::size_t>(s)] == stamp_) return marks;
    stamps_[static_cast<std::size_t>(s)] = stamp_;
  }
  std::fill_n(marks, words_, 0);
  if (tables_.gcd[static_cast<std::size_t>(s)] == g_) MarkMultiples(marks, s);
  MarkQuotients(marks, s);
  return marks;
}

// s = g a with a a unit modulo n' = n/g, so the units u with u s = +-g are
// those with u^-1 = +-v, v a lift of a modulo n that is a unit; then
// Fold(u x) < second for x = Fold(v y), y below second.
void UnitClassMask::MarkMultiples(std::uint64_t* mask, std::int32_t s) const {
  const std::int32_t reduced = n_ / g_;
  for (std::int64_t v = s / g_; v < n_; v += reduced) {
    const auto folded = static_cast<std::size_t>(v > n_ / 2 ? n_ - v : v);
    // v = 1 only marks x below second, which never come later.
    if (tables_.gcd[folded] != 1 || v == 1) continue;
    std::int64_t x = 0;
    for (std::int32_t y = 1; y < second_; ++y) {
      x += v;
      if (x >= n_) x -= n_;
      Mark(mask, x);
    }
  }
}

// The units u with u s = +-y below second, and the x = Fold(g u^-1) they
// make a generator e = x with u e = +-g. With h = gcd(s, n), y is a multiple
// of h; s/h u = y/h mod n/h fixes u modulo n/h, and its h lifts modulo n are
// tried for being units.
void UnitClassMask::MarkQuotients(std::uint64_t* mask, std::int32_t s) const {
  const std::int32_t h = tables_.gcd[static_cast<std::size_t>(s)];
  const std::int32_t reduced = n_ / h;
  const std::int64_t sInverse = tables_.reducedInverses[static_cast<std::size_t>(s)];
  std::int64_t u = 0;
  for (std::int32_t y = h; y < second_; y += h) {
    u += sInverse;
    if (u >= reduced) u -= reduced;
    for (std::int64_t lift = u; lift < n_; lift += reduced) {
      const std::int64_t folded = lift > n_ / 2 ? n_ - lift : lift;
      const std::int32_t inverse = tables_.inverses[static_cast<std::size_t>(folded)];
      if (inverse != 0) Mark(mask, std::int64_t{g_} * inverse % n_);
    }
  }
}

}  // namespace circscan
