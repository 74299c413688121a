#include "unit_class_mask.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "number_theory.h"
#include "orbit.h"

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
  // u g = +-g for the units u = +-1 modulo n / g.
  for (const std::int32_t g : Divisors(n)) {
    if (g > n / 2) break;
    std::vector<std::int32_t> units;
    for (std::int64_t u = 1 + n / g; u < n; u += n / g) {
      if (Gcd(u, n) == 1) units.push_back(Fold(u, n));
    }
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    std::erase(units, 1);
    stabilisers.emplace_back(g, std::move(units));
  }
}

const std::vector<std::int32_t>& UnitTables::Stabiliser(std::int32_t g) const {
  const auto found = std::find_if(stabilisers.begin(), stabilisers.end(),
                                  [g](const auto& entry) { return entry.first == g; });
  return found->second;
}

bool MarkStabilised(std::int32_t n, const UnitTables& tables, std::int32_t g, std::int32_t second,
                    std::vector<std::uint64_t>& mask) {
  std::fill(mask.begin(), mask.end(), 0);
  // Fold(u x) < second: x = Fold(u^-1 y) for some y below second, and the
  // inverses of the stabiliser are the stabiliser.
  for (const std::int32_t u : tables.Stabiliser(g)) {
    std::int64_t x = 0;
    for (std::int32_t y = 1; y < second; ++y) {
      x += u;
      if (x >= n) x -= n;
      const auto folded = static_cast<std::size_t>(x > n / 2 ? n - x : x);
      mask[folded >> 6] |= std::uint64_t{1} << (folded & 63);
    }
  }
  return ((mask[static_cast<std::size_t>(second) >> 6] >> (second & 63)) & 1) != 0;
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

void UnitClassMask::Start(std::int32_t second) {
  second_ = second;
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  // s = 1: x^-1 folds below second when x is the folded inverse of a unit y
  // below second.
  auto& mask = masks_[1];
  std::fill(mask.begin(), mask.end(), 0);
  for (std::int32_t y = 1; y < second; ++y) {
    const std::int32_t inverse = tables_.inverses[static_cast<std::size_t>(y)];
    if (inverse != 0) Mark(mask.data(), inverse);
  }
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
  if (marks_.empty()) marks_.resize(stamps_.size() * words_);
  std::uint64_t* marks = &marks_[static_cast<std::size_t>(s) * words_];
  if (stamps_[static_cast<std::size_t>(s)] == stamp_) return marks;
  stamps_[static_cast<std::size_t>(s)] = stamp_;
  std::fill_n(marks, words_, 0);
  // s^-1 x = +-y below second: x = Fold(s y), for a unit s.
  if (tables_.inverses[static_cast<std::size_t>(s)] != 0) {
    std::int64_t x = 0;
    for (std::int32_t y = 1; y < second_; ++y) {
      x += s;
      if (x >= n_) x -= n_;
      Mark(marks, x);
    }
  }
  MarkQuotients(marks, s);
  return marks;
}

// The units x with x^-1 s = +-y below second. With g = gcd(s, n), y is a
// multiple of g; s/g u = y/g mod n/g fixes u = x^-1 modulo n/g, and its g
// lifts modulo n are tried for being units.
void UnitClassMask::MarkQuotients(std::uint64_t* mask, std::int32_t s) const {
  const std::int32_t g = tables_.gcd[static_cast<std::size_t>(s)];
  const std::int32_t reduced = n_ / g;
  const std::int64_t sInverse = tables_.reducedInverses[static_cast<std::size_t>(s)];
  std::int64_t u = 0;
  for (std::int32_t y = g; y < second_; y += g) {
    u += sInverse;
    if (u >= reduced) u -= reduced;
    for (std::int64_t lift = u; lift < n_; lift += reduced) {
      const std::int64_t folded = lift > n_ / 2 ? n_ - lift : lift;
      const std::int32_t inverse = tables_.inverses[static_cast<std::size_t>(folded)];
      if (inverse != 0) Mark(mask, inverse);
    }
  }
}

}  // namespace circscan
