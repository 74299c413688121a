/*
 * Exhaustive reference searches: ForEachSubset walks every k-subset in lexicographic order until
 * its visitor returns false, and each entry point hands it a visitor that runs PlainSearch on the
 * set. PlainSearch reduces the breadth-first distances from 0 that Distances gives to a diameter
 * and a distance sum. BruteBest keeps the smallest key seen, and BruteOptimalSets repeats the walk
 * to collect every set that matches it. BruteLargest counts n downward and stops at the first set
 * within diameter d, and BruteFirstCovering stops at the first fitting set that starts with g.
 */
#include "brute_force.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace circscan::testing {
namespace {

// Calls visit for every k-subset of 1..n/2 (1..n/2 - 1 with the half turn)
// in lexicographic order; with `ring`, for those that hold 1, which come
// first.
template <typename Visit>
void ForEachSubset(std::int32_t n, std::int32_t k, bool ring, Visit visit, bool halfTurn = false) {
  // With the half turn, callers append n/2 themselves, so the pool stops one below it.
  const std::int32_t half = halfTurn ? n / 2 - 1 : n / 2;
  // No k-subset exists then; for example, n = 5 gives half = 2, so k = 3 visits nothing.
  if (k > half) return;
  std::vector<std::int32_t> set(static_cast<std::size_t>(k));
  for (std::int32_t i = 0; i < k; ++i) set[static_cast<std::size_t>(i)] = i + 1;
  while (true) {
    // Sets holding 1 are a prefix of the lexicographic order, so once set[0] leaves 1 no later set
    // qualifies.
    if (ring && set[0] != 1) return;
    if (!visit(set)) return;
    // Finds the rightmost position not yet at its maximum, half - (k - 1 - i). For half = 5 and k
    // = 3, {1,4,5} stops at i = 0 and becomes {2,3,4}.
    std::int32_t i = k - 1;
    while (i >= 0 && set[static_cast<std::size_t>(i)] == half - (k - 1 - i)) --i;
    // Every position is at its maximum, so this was the last subset.
    if (i < 0) return;
    ++set[static_cast<std::size_t>(i)];
    for (std::int32_t j = i + 1; j < k; ++j) {
      set[static_cast<std::size_t>(j)] = set[static_cast<std::size_t>(j - 1)] + 1;
    }
  }
}

}  // namespace

// Distances rise in queue order, so the first time a residue is reached gives its shortest
// distance.
std::vector<std::int32_t> Distances(std::int32_t n, const std::vector<std::int32_t>& generators) {
  std::vector<std::int32_t> dist(static_cast<std::size_t>(n), -1);
  std::deque<std::int32_t> queue{0};
  dist[0] = 0;
  while (!queue.empty()) {
    const std::int32_t v = queue.front();
    queue.pop_front();
    for (const std::int32_t g : generators) {
      // Adding n before taking the remainder keeps v - g nonnegative, because g is below n.
      for (const std::int32_t w : {(v + g) % n, (v - g + n) % n}) {
        if (dist[static_cast<std::size_t>(w)] < 0) {
          dist[static_cast<std::size_t>(w)] = dist[static_cast<std::size_t>(v)] + 1;
          queue.push_back(w);
        }
      }
    }
  }
  return dist;
}

std::optional<Plain> PlainSearch(std::int32_t n, const std::vector<std::int32_t>& generators) {
  const std::vector<std::int32_t> dist = Distances(n, generators);
  Plain result{0, 0};
  for (const std::int32_t d : dist) {
    // Any unreached residue means the graph is disconnected.
    if (d < 0) return std::nullopt;
    result.diameter = std::max(result.diameter, d);
    result.sum += d;
  }
  return result;
}

std::optional<BestRow> BruteBest(std::int32_t n, std::int32_t k, By by, bool ring) {
  std::optional<BestRow> best;
  // Tuples compare element by element, so the chosen measure decides first and the other breaks
  // ties.
  const auto key = [by](std::int32_t d, std::int64_t s) {
    return by == By::kDiameter ? std::tuple(std::int64_t{d}, s) : std::tuple(s, std::int64_t{d});
  };
  ForEachSubset(n, k, ring, [&](const std::vector<std::int32_t>& set) {
    const auto plain = PlainSearch(n, set);
    // Disconnected sets are skipped, but the walk goes on.
    if (!plain) return true;
    if (!best || key(plain->diameter, plain->sum) < key(best->diameter, best->sum)) {
      best = BestRow{n, k, by, set, plain->diameter, plain->sum, 1};
    } else if (key(plain->diameter, plain->sum) == key(best->diameter, best->sum)) {
      ++best->optimalSets;  // sets come in lexicographic order: the first stays
    }
    return true;
  });
  return best;
}

std::vector<std::vector<std::int32_t>> BruteOptimalSets(std::int32_t n, std::int32_t k, By by,
                                                        bool ring) {
  // A first pass fixes the best key, and a second pass collects every set that reaches it.
  const auto best = BruteBest(n, k, by, ring);
  std::vector<std::vector<std::int32_t>> sets;
  if (!best) return sets;
  ForEachSubset(n, k, ring, [&](const std::vector<std::int32_t>& set) {
    const auto plain = PlainSearch(n, set);
    if (plain && plain->diameter == best->diameter && plain->sum == best->sum) sets.push_back(set);
    return true;
  });
  return sets;
}

std::optional<LargestRow> BruteLargest(std::int32_t k, std::int32_t d, std::int32_t from, bool ring,
                                       bool halfTurn) {
  for (std::int32_t n = from; n >= 3; --n) {
    // n/2 is a residue only for even n, so odd n cannot take the half turn.
    if (halfTurn && n % 2 != 0) continue;
    std::optional<LargestRow> found;
    ForEachSubset(
        n, k, ring,
        [&](const std::vector<std::int32_t>& set) {
          std::vector<std::int32_t> full = set;
          if (halfTurn) full.push_back(n / 2);
          const auto plain = PlainSearch(n, full);
          if (plain && plain->diameter <= d) {
            found = LargestRow{k, d, n, full, halfTurn};
            // Returning false ends the walk at the lexicographically first fitting set.
            return false;
          }
          return true;
        },
        halfTurn);
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<std::vector<std::int32_t>> BruteFirstCovering(std::int32_t n, std::int32_t k,
                                                            std::int32_t d, std::int32_t g,
                                                            bool halfTurn) {
  std::optional<std::vector<std::int32_t>> found;
  ForEachSubset(
      n, k, false,
      [&](const std::vector<std::int32_t>& set) {
        // Sets starting below g are passed over. The first set starting above g ends the walk,
        // since every later set starts at least as high.
        if (set[0] != g) return set[0] < g;
        for (const std::int32_t s : set) {
          // One generator whose gcd with n is below g rules out the set without ending the walk.
          if (std::gcd(s, n) < g) return true;
        }
        std::vector<std::int32_t> full = set;
        if (halfTurn) full.push_back(n / 2);
        const auto plain = PlainSearch(n, full);
        if (plain && plain->diameter <= d) found = set;
        return !found;
      },
      halfTurn);
  return found;
}

std::vector<std::int32_t> RandomGenerators(std::mt19937& random, std::int32_t n,
                                           std::int32_t count) {
  std::vector<std::int32_t> generators;
  while (static_cast<std::int32_t>(generators.size()) < count) {
    // The draw is repeated until it is unused, so count must not exceed n/2 or the loop never
    // ends.
    const auto g = static_cast<std::int32_t>(random() % static_cast<unsigned>(n / 2) + 1);
    if (std::find(generators.begin(), generators.end(), g) == generators.end()) {
      generators.push_back(g);
    }
  }
  std::sort(generators.begin(), generators.end());
  return generators;
}

}  // namespace circscan::testing
