// One circulant in full, on velmar's model without its four-hop limit.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circulant.h"
#include "common/number_theory.h"
#include "search.h"

namespace circscan {

// Reduces each generator with Fold against n, drops zero results, sorts them and removes repeats,
// then accepts the list only when n and all of them have gcd 1.
std::optional<std::vector<std::int32_t>> ConnectedGenerators(
    std::int32_t n, const std::vector<std::int32_t>& generators, std::string* error) {
  // Writes the message only when the caller passed a place for it; either way the call yields no
  // list.
  const auto fail = [&](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  if (n < 2 || n > kMaxVertexCount) {
    return fail("N must be between 2 and " + std::to_string(kMaxVertexCount));
  }
  std::vector<std::int32_t> folded;
  for (const std::int32_t g : generators) {
    const std::int32_t chord = Fold(g, n);
    // A zero would leave the gcd unchanged, so dropping it never changes the check below.
    if (chord != 0) folded.push_back(chord);
  }
  std::sort(folded.begin(), folded.end());
  // The folded list without repeats spans the same graph, and a search
  // costs per generator, so repeats must not be searched again.
  folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
  // Starting from n makes an empty list fail, since the gcd stays n >= 2; for n = 12 with 4 and 6
  // it ends at 2.
  std::int64_t common = n;
  for (const std::int32_t g : folded) common = Gcd(common, g);
  if (common != 1) {
    return fail("the generators do not connect the " + std::to_string(n) +
                " vertices: they and N have the common divisor " + std::to_string(common));
  }
  return folded;
}

// Fails exactly when ConnectedGenerators does; otherwise fills in the exact distances from vertex
// 0, their sum, and their largest value as the diameter.
std::optional<Analysis> Analyze(std::int32_t n, const std::vector<std::int32_t>& generators,
                                std::string* error) {
  auto folded = ConnectedGenerators(n, generators, error);
  if (!folded) return std::nullopt;
  Analysis analysis;
  analysis.n = n;
  analysis.generators = std::move(*folded);
  analysis.distances = velmar::ExactDistancesFromZero(n, analysis.generators);
  analysis.sum = velmar::SumOfDistances(analysis.distances);
  analysis.diameter = *std::max_element(analysis.distances.begin(), analysis.distances.end());
  return analysis;
}

}  // namespace circscan
