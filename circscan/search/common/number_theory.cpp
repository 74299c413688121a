/*
 * Plain integer arithmetic on Z_n, each function standing alone: Euclid's gcd, folding a residue
 * onto 0..n/2, Euler's phi by trial division, inverses by the extended Euclidean algorithm,
 * divisors, and a binomial that stops at a cap.
 */
#include "common/number_theory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace circscan {

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
  a = std::llabs(a);
  b = std::llabs(b);
  while (b != 0) {
    const std::int64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

std::int32_t Fold(std::int64_t x, std::int32_t n) {
  std::int64_t r = x % n;
  if (r < 0) r += n;
  // For n = 10 and x = -3, r becomes 7 and folds to min(7, 3) = 3.
  return static_cast<std::int32_t>(r <= n - r ? r : n - r);
}

std::int64_t Totient(std::int64_t n) {
  std::int64_t result = n;
  for (std::int64_t p = 2; p * p <= n; ++p) {
    if (n % p != 0) continue;
    while (n % p == 0) n /= p;
    // Times (1 - 1/p), exact because p still divides result.
    result -= result / p;
  }
  // A leftover n is one prime above sqrt(n): 12 gives 6 after p = 2, then 6 - 2 = 4.
  if (n > 1) result -= result / n;
  return result;
}

std::int64_t InverseMod(std::int64_t y, std::int64_t m) {
  std::int64_t r0 = m, r1 = ((y % m) + m) % m;
  std::int64_t t0 = 0, t1 = 1;
  while (r1 != 0) {
    const std::int64_t q = r0 / r1;
    const std::int64_t r2 = r0 - q * r1;
    r0 = r1;
    r1 = r2;
    const std::int64_t t2 = t0 - q * t1;
    t0 = t1;
    t1 = t2;
  }
  // t0 y = r0 = 1 (mod m).
  return ((t0 % m) + m) % m;
}

std::vector<std::int32_t> Divisors(std::int32_t n) {
  std::vector<std::int32_t> low, high;
  for (std::int32_t d = 1; static_cast<std::int64_t>(d) * d <= n; ++d) {
    if (n % d != 0) continue;
    low.push_back(d);
    if (d != n / d) high.push_back(n / d);
  }
  // high is descending, so it is appended reversed: 12 gives 1, 2, 3 then 4, 6, 12.
  low.insert(low.end(), high.rbegin(), high.rend());
  return low;
}

std::int64_t CappedBinomial(std::int64_t a, std::int64_t b, std::int64_t cap) {
  if (b < 0 || b > a) return 0;
  b = std::min(b, a - b);
  std::int64_t value = 1;
  for (std::int64_t i = 1; i <= b; ++i) {
    // Each step's value is itself a binomial, at most cap * (a - b + i) < 2^63.
    value = value * (a - b + i) / i;
    if (value >= cap) return cap;
  }
  return value;
}

}  // namespace circscan
