#include "best/pair_lattice.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/number_theory.h"

namespace circscan {
namespace {

struct Point {
  std::int64_t x;
  std::int64_t y;
};

constexpr std::int64_t kOpen = INT64_MAX / 4;

// The combinations i u + j w of a basis tried, |i|, |j| <= 2.
constexpr std::size_t kMostVectors = 24;

std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// The least z with 2z > v, or with 2z >= v when a tie goes to the other point.
std::int64_t Threshold(std::int64_t v, bool tieBlocks) {
  return tieBlocks ? -FloorHalf(-v) : FloorHalf(v) + 1;
}

// A point p of the quarter x >= 1, y >= 0 is not its coset's chosen point
// exactly when some m of L has |p - m| < |p|, or |p - m| = |p| and m comes
// after 0 in lexicographic order. Within the quarter the points m takes
// away are {x >= first, |p| >= level} when m lies right of both diagonals
// (m.x > |m.y|), {y >= first, |p| >= level} above them (m.y > |m.x|, and
// m.x = m.y > 0), and none left of or below them; on the diagonals through
// the other quarters only ties take points away, all those with x >= m.x
// (or y >= m.y).
struct Block {
  std::int64_t level;
  std::int64_t first;
};

// The sum is kept modulo 2^64: its terms may pass 64 bits on the way, but
// it ends below n^2.
struct Tile {
  std::int64_t count = 0;
  std::uint64_t sum = 0;
  std::int64_t radius = 0;
};

// For 0 <= r <= 2^21, exact in 64 bits.
std::uint64_t SumTo(std::uint64_t r) { return r * (r + 1) / 2; }
std::uint64_t SquaresTo(std::uint64_t r) { return r * (r + 1) * (2 * r + 1) / 6; }

// Levels lo..hi of the quarter, where no x reaches `across` and no y reaches
// `up`: at level s the points x = max(1, s - up + 1) .. min(s, across - 1).
// False when they are too many for a tile of n points.
bool AddLevels(std::int64_t lo, std::int64_t hi, std::int64_t across, std::int64_t up,
               std::int64_t n, Tile& tile) {
  // Pieces where the count of a level is alpha + beta s.
  const std::array<std::int64_t, 4> cuts{lo, std::min(across, up + 1), std::max(across, up + 1),
                                         hi + 1};
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    std::int64_t l = std::max(cuts[c], lo);
    std::int64_t r = std::min(cuts[c + 1] - 1, hi);
    if (l > r) continue;
    const bool fullRow = l <= across - 1;  // the level's points reach x = s
    const bool fromOne = l <= up;          // ... and start at x = 1
    std::int64_t alpha = 0;
    std::int64_t beta = 0;
    if (fullRow && fromOne) {
      beta = 1;
    } else if (fullRow) {
      alpha = up;
    } else if (fromOne) {
      alpha = across - 1;
    } else {
      alpha = across + up - 1;
      beta = -1;
    }
    if (beta == 0 && alpha < 1) continue;
    if (beta == 1) l = std::max(l, 1 - alpha);
    if (beta == -1) r = std::min(r, alpha - 1);
    if (l > r) continue;
    // A tile's levels stay below n, and so does the count of one level.
    if (r >= n || alpha + beta * l > n || alpha + beta * r > n) return false;
    const auto s0 = static_cast<std::uint64_t>(r - l + 1);
    const std::uint64_t s1 =
        SumTo(static_cast<std::uint64_t>(r)) - SumTo(static_cast<std::uint64_t>(l - 1));
    const std::uint64_t s2 =
        SquaresTo(static_cast<std::uint64_t>(r)) - SquaresTo(static_cast<std::uint64_t>(l - 1));
    const std::int64_t count =
        alpha * static_cast<std::int64_t>(s0) + beta * static_cast<std::int64_t>(s1);
    if (count > n - tile.count) return false;
    tile.count += count;
    tile.sum += static_cast<std::uint64_t>(alpha) * s1 + static_cast<std::uint64_t>(beta) * s2;
    tile.radius = std::max(tile.radius, r);
  }
  return true;
}

// Few enough for insertion.
void SortByLevel(std::array<Block, kMostVectors>& blocks, std::size_t size) {
  for (std::size_t i = 1; i < size; ++i) {
    const Block b = blocks[i];
    std::size_t j = i;
    for (; j > 0 && blocks[j - 1].level > b.level; --j) blocks[j] = blocks[j - 1];
    blocks[j] = b;
  }
}

// The chosen points of the quarter x >= 1, y >= 0, given the vectors of L
// that may take points from it, each with whether it wins ties (it comes
// after 0 in the lexicographic order of the unturned plane).
bool AddQuarter(const std::array<Point, kMostVectors>& vectors,
                const std::array<bool, kMostVectors>& ties, std::size_t size, std::int64_t n,
                Tile& tile) {
  // Left uninitialised: filling them measured a fifth of the time.
  std::array<Block, kMostVectors> across;
  std::array<Block, kMostVectors> up;
  std::size_t acrossSize = 0;
  std::size_t upSize = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto [x, y] = vectors[i];
    const bool tie = ties[i];
    if (x > std::abs(y) || (x == -y && x > 0 && tie)) {
      across[acrossSize++] = {Threshold(x + y, tie), Threshold(x - y, tie)};
    } else if (y > std::abs(x) || (y == x && y > 0) || (y == -x && y > 0 && tie)) {
      up[upSize++] = {Threshold(x + y, tie), Threshold(y - x, tie)};
    }
  }
  SortByLevel(across, acrossSize);
  SortByLevel(up, upSize);
  std::int64_t xLimit = kOpen;
  std::int64_t yLimit = kOpen;
  std::size_t i = 0;
  std::size_t j = 0;
  for (std::int64_t lo = 1;;) {
    while (i < acrossSize && across[i].level <= lo) xLimit = std::min(xLimit, across[i++].first);
    while (j < upSize && up[j].level <= lo) yLimit = std::min(yLimit, up[j++].first);
    const std::int64_t next =
        std::min(i < acrossSize ? across[i].level : kOpen, j < upSize ? up[j].level : kOpen);
    // Nothing is left once x >= 1 or y >= 0 is taken away; one open side
    // leaves a row without end.
    if (xLimit <= 1 || yLimit <= 0) return true;
    if (next == kOpen && (xLimit == kOpen || yLimit == kOpen)) return false;
    // Past level xLimit + yLimit - 2 the quarter holds nothing.
    const std::int64_t hi = next == kOpen ? xLimit + yLimit : next - 1;
    if (!AddLevels(lo, hi, xLimit, yLimit, n, tile)) return false;
    if (next == kOpen || xLimit + yLimit <= lo) return true;
    lo = next;
  }
}

// The tile from the combinations i u + j w, |i|, |j| <= reach; false when
// they leave more than n points.
bool CountTile(std::int64_t n, Point u, Point w, std::int64_t reach, Tile& tile) {
  std::array<Point, kMostVectors> vectors;
  std::array<bool, kMostVectors> ties;
  std::size_t size = 0;
  for (std::int64_t i = -reach; i <= reach; ++i) {
    for (std::int64_t j = -reach; j <= reach; ++j) {
      if (i == 0 && j == 0) continue;
      const Point m{i * u.x + j * w.x, i * u.y + j * w.y};
      vectors[size] = m;
      ties[size] = m.x > 0 || (m.x == 0 && m.y > 0);
      ++size;
    }
  }
  tile = Tile{1, 0, 0};  // vertex 0
  for (int turn = 0; turn < 4; ++turn) {
    if (!AddQuarter(vectors, ties, size, n, tile)) return false;
    // The next quarter turned onto this one: (x, y) -> (y, -x).
    for (std::size_t k = 0; k < size; ++k) vectors[k] = {vectors[k].y, -vectors[k].x};
  }
  return tile.count == n;
}

// |x| + |y|, ties broken by x^2 + y^2: lattices with a short diagonal
// vector have many vectors of one length |x| + |y|, and the roundest of them
// bounds the tile with the fewest combinations.
struct Length {
  std::int64_t taxicab;
  std::int64_t square;
  explicit Length(Point p)
      : taxicab(std::abs(p.x) + std::abs(p.y)), square(p.x * p.x + p.y * p.y) {}
  friend auto operator<=>(const Length&, const Length&) = default;
};

std::int64_t FloorDiv(std::int64_t p, std::int64_t q) {
  return p / q - ((p % q != 0) && ((p < 0) != (q < 0)));
}

// The q that brings w - q u shortest: |x| + |y| is convex and piecewise
// linear in q, bending where a coordinate crosses 0, and x^2 + y^2 is least
// at the nearest integer to (u . w) / (u . u).
Point Shortened(Point w, Point u) {
  std::array<std::int64_t, 5> tried{};
  std::size_t size = 0;
  if (u.x != 0) {
    tried[size++] = FloorDiv(w.x, u.x);
    tried[size++] = FloorDiv(w.x, u.x) + 1;
  }
  if (u.y != 0) {
    tried[size++] = FloorDiv(w.y, u.y);
    tried[size++] = FloorDiv(w.y, u.y) + 1;
  }
  const std::int64_t dot = u.x * w.x + u.y * w.y;
  const std::int64_t square = u.x * u.x + u.y * u.y;
  tried[size++] = FloorDiv(2 * dot + square, 2 * square);
  Point best = w;
  for (std::size_t i = 0; i < size; ++i) {
    const Point p{w.x - tried[i] * u.x, w.y - tried[i] * u.y};
    if (Length(p) < Length(best)) best = p;
  }
  return best;
}

}  // namespace

std::optional<RingDistances> PairDistances(std::int32_t n, std::int32_t a, std::int32_t b) {
  if (n < 2) return std::nullopt;
  const std::int64_t size = n;
  const std::int64_t ra = ((a % size) + size) % size;
  const std::int64_t rb = ((b % size) + size) % size;
  const std::int64_t g = Gcd(ra, size);  // n when a = 0
  if (Gcd(g, rb) != 1) return std::nullopt;
  // L holds (n/g, 0) and (x0, g) with x0 a + g b = 0 (mod n): y steps come
  // in multiples of g, and these two have determinant n.
  const std::int64_t m = size / g;
  std::int64_t x0 = 0;
  if (m > 1) x0 = ((m - rb % m) % m) * InverseMod((ra / g) % m, m) % m;
  Point u{m, 0};
  Point w{x0, g};
  // Gauss's reduction in |x| + |y|: u becomes a shortest vector of L and w
  // a shortest one apart from u's multiples.
  if (Length(u) > Length(w)) std::swap(u, w);
  while (true) {
    w = Shortened(w, u);
    if (Length(w) >= Length(u)) break;
    std::swap(u, w);
  }
  Tile tile;
  if (!CountTile(size, u, w, 1, tile) && !CountTile(size, u, w, 2, tile)) return std::nullopt;
  return RingDistances{static_cast<std::int32_t>(tile.radius), static_cast<std::int64_t>(tile.sum)};
}

}  // namespace circscan
