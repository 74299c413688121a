#include "largest/slack_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The vectors of bit_vectors.h never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "common/bit_vectors.h"

namespace circscan {
namespace {

// Sets between looks at the stop flag: a few microseconds of work.
constexpr std::uint64_t kCheckEvery = 4096;

// Last generators left below which they are tested one by one.
constexpr std::int32_t kBlockAtLeast = 8;

// Last generators left at which the blocks hand them to the word test.
constexpr int kFewLeft = 4;

// Points of Z^m with taxicab norm exactly j, for m = 0..k and j = 0..d: the
// ball of radius j, sum over i of 2^i C(m, i) C(j, i), minus that of j - 1.
// Both stay below the lattice bound of k and d, which fits 32 bits.
std::vector<std::int64_t> Spheres(std::int32_t k, std::int32_t d) {
  const auto width = static_cast<std::size_t>(d) + 1;
  std::vector<std::int64_t> balls((static_cast<std::size_t>(k) + 1) * width);
  for (std::int32_t m = 0; m <= k; ++m) {
    for (std::int32_t j = 0; j <= d; ++j) {
      // Z^m's ball of radius j: its points with last coordinate 0 and the
      // two halves with it nonzero, by the norm left for the others.
      std::int64_t points = 1;
      if (m > 0) {
        const auto below = static_cast<std::size_t>(m - 1) * width;
        points = balls[below + static_cast<std::size_t>(j)];
        for (std::int32_t rest = 0; rest < j; ++rest) {
          points += 2 * balls[below + static_cast<std::size_t>(rest)];
        }
      }
      balls[static_cast<std::size_t>(m) * width + static_cast<std::size_t>(j)] = points;
    }
  }
  std::vector<std::int64_t> spheres(balls.size());
  for (std::size_t i = 0; i < balls.size(); ++i) {
    spheres[i] = balls[i] - (i % width == 0 ? 0 : balls[i - 1]);
  }
  return spheres;
}

}  // namespace

SlackWalk::SlackWalk(const CandidatePlan& plan, std::int32_t d, const UnitTables& units,
                     const BlockLayout* layout, const RunHooks& hooks,
                     const std::atomic<std::size_t>& firstHit)
    : plan_(plan),
      hooks_(hooks),
      firstHit_(firstHit),
      cover_(plan.n(), d, plan.k(), true, plan.halfTurn()),
      mask_(plan.n(), units, plan.k()),
      overlaps_(plan.n()),
      k_(plan.k()),
      d_(d),
      words_(static_cast<std::int32_t>(overlaps_.words())),
      spheres_(Spheres(plan.k(), d)),
      bounds_(static_cast<std::size_t>(plan.k()) + 1),
      sizes_((static_cast<std::size_t>(plan.k()) + 1) * static_cast<std::size_t>(d + 1)),
      laterBits_(overlaps_.words()),
      allowed_(static_cast<std::size_t>(plan.k()) * overlaps_.words()) {
  if (layout != nullptr) blocks_.emplace(*layout);
  // With four generators or fewer, each third one comes once per task, so
  // what it adds to the mask would be built for a single prefix; it costs
  // more than the tests of the generators it passes over.
  lastMasked_ = k_ >= 5;
  candidates_.resize(layout != nullptr ? layout->candidateWords() : overlaps_.words());
}

SlackWalk::Result SlackWalk::Run(std::size_t task) {
  const CandidatePlan::TaskParts parts = plan_.Parts(task);
  task_ = task;
  set_.assign(1, parts.g);
  if (parts.second != 0) set_.push_back(parts.second);
  found_ = cut_ = false;
  const auto fixed = static_cast<std::int32_t>(set_.size());
  masked_ = fixed > 1;
  if (masked_ && !mask_.Start(parts.g, set_[1])) return {};
  for (std::int32_t p = 0; p + 1 < fixed; ++p) cover_.Push(p, set_[static_cast<std::size_t>(p)]);
  if (fixed == k_) {
    // Only with k = 1: the set is {g} and nothing is left to choose.
    if (cover_.Covers(fixed - 1, set_.back())) return {false, set_};
    return {};
  }
  cover_.Push(fixed - 1, set_.back());
  if (!Completable(fixed)) return {};
  if (masked_ && (fixed + 1 < k_ || lastMasked_)) mask_.Add(1, set_[1]);
  set_.resize(static_cast<std::size_t>(k_));
  std::fill(laterBits_.begin(), laterBits_.end(), 0);
  for (const std::int32_t x : parts.later) {
    laterBits_[static_cast<std::size_t>(x) >> 6] |= std::uint64_t{1} << (x & 63);
  }
  Descend(fixed, set_[static_cast<std::size_t>(fixed - 1)]);
  Interrupted();  // hands over the last count
  if (found_) return {false, set_};
  return {cut_, std::nullopt};
}

// The task's later generators above `after` in word w, less those that
// `passed` (when given) leaves out.
std::uint64_t SlackWalk::Later(std::int32_t w, std::int32_t after,
                               const std::uint64_t* passed) const {
  std::uint64_t bits = laterBits_[static_cast<std::size_t>(w)];
  if (w == (after + 1) / 64) bits &= ~std::uint64_t{0} << ((after + 1) & 63);
  if (passed != nullptr) bits &= passed[w];
  return bits;
}

bool SlackWalk::Descend(std::int32_t position, std::int32_t after) {
  if (position == k_ - 1) return LastGenerator(after);
  if (after + 1 > plan_.n() / 2) return false;
  const std::uint64_t* allowed = Overlaps(position, after);
  for (std::int32_t w = (after + 1) / 64; w < words_; ++w) {
    std::uint64_t bits = Later(w, after, allowed);
    if (masked_) bits &= ~mask_.Bits(position, w);
    for (; bits != 0; bits &= bits - 1) {
      const std::int32_t x = 64 * w + std::countr_zero(bits);
      set_[static_cast<std::size_t>(position)] = x;
      // The last prefix's outer level is only read in place.
      cover_.Push(position, x, position + 2 == k_);
      if (!Completable(position + 1)) continue;
      if (masked_ && (position + 2 < k_ || lastMasked_)) mask_.Add(position, x);
      if (Descend(position + 1, x)) return true;
    }
  }
  return false;
}

bool SlackWalk::LastGenerator(std::int32_t after) {
  const std::int32_t firstWord = (after + 1) / 64;
  std::uint64_t* candidates = candidates_.data() + firstWord;
  const auto span = static_cast<std::size_t>(words_ - firstWord);
  for (std::int32_t w = firstWord; w < words_; ++w) {
    candidates_[static_cast<std::size_t>(w)] = Later(w, after, nullptr);
  }
  unreported_ += static_cast<std::uint64_t>(CountBits(candidates, span));
  if (unreported_ >= kCheckEvery && Interrupted()) return true;
  if (masked_ && lastMasked_) {
    for (std::int32_t w = firstWord; w < words_; ++w) {
      candidates_[static_cast<std::size_t>(w)] &= ~mask_.Bits(k_ - 1, w);
    }
  }
  const std::int32_t count = CountBits(candidates, span);
  if (count == 0) return false;
  bool covered = false;
  // Loading a prefix into the blocks costs about as much as testing a
  // few generators one by one.
  const bool blocks = blocks_ && count >= kBlockAtLeast;
  if (blocks) {
    blocks_->Load(cover_, k_ - 1,
                  std::span<const std::int32_t>(set_.data(), static_cast<std::size_t>(k_ - 1)));
  }
  if (!blocks || blocks_->Covering(candidates_.data(), firstWord, words_, kFewLeft)) {
    for (std::int32_t w = firstWord; w < words_ && !covered; ++w) {
      for (std::uint64_t left = candidates_[static_cast<std::size_t>(w)]; left != 0 && !covered;
           left &= left - 1) {
        covered = Covering(64 * w + std::countr_zero(left));
      }
    }
  }
  std::fill(candidates_.begin() + firstWord, candidates_.begin() + words_, 0);
  return covered;
}

bool SlackWalk::Covering(std::int32_t c) {
  const std::int32_t position = k_ - 1;
  if (!cover_.Covers(position, c)) return false;
  set_[static_cast<std::size_t>(position)] = c;
  found_ = true;
  return true;
}

// The ball of radius d of the whole set is the image of the lattice points
// of Z^k within taxicab distance d under x -> sum x_i s_i mod n. Split each
// point into its first `length` coordinates and the other m = k - length:
// the points whose last m coordinates have norm j map onto the prefix's
// level d - j (its residues within d - j steps) turned by one residue for
// each of the S(m, j) choices of those coordinates. So the whole ball holds
// at most sum over j of S(m, j) |level d - j| residues, whatever the later
// generators are, and when that falls below n no completion covers the ring.
// With every level as large as the lattice allows the sum is the lattice
// bound; each collision of the prefix's ball costs the whole ball S(m, j)
// residues, so this drops the prefixes whose collisions exceed the slack
// (the bound minus n), weighed by the level they happen at. With the half
// turn the prefix's levels hold n/2 and its turns, so they are the images of
// the prefix's points with the half turn taken at most once, and the same
// sum bounds the whole ball; with the empty prefix it is the odd bound,
// 2 B(k, d - 1) + S(k, d) = B(k, d) + B(k, d - 1).
bool SlackWalk::Completable(std::int32_t length) {
  const std::int32_t m = k_ - length;
  if (m == 0) return true;
  const auto row = static_cast<std::size_t>(m) * static_cast<std::size_t>(d_ + 1);
  std::int64_t most = 0;
  std::int32_t* sizes =
      &sizes_[static_cast<std::size_t>(length) * static_cast<std::size_t>(d_ + 1)];
  // Within no step only 0, within one the +-s, which differ but for s = n/2;
  // being the largest, it can only be the last. The half turn is n/2 besides
  // generators below it.
  sizes[0] = 1;
  if (d_ >= 1) {
    sizes[1] = 1 + 2 * length;
    if (plan_.halfTurn()) {
      ++sizes[1];
    } else if (2 * set_[static_cast<std::size_t>(length - 1)] == plan_.n()) {
      --sizes[1];
    }
  }
  for (std::int32_t j = 2; j <= d_; ++j) sizes[j] = cover_.Reached(length, j);
  for (std::int32_t j = 0; j <= d_; ++j) {
    most += spheres_[row + static_cast<std::size_t>(j)] * sizes[d_ - j];
  }
  bounds_[static_cast<std::size_t>(length)] = most;
  return most >= plan_.n();
}

// The overlaps are counted where they likely rule out most generators: where
// the overlap of a random s, twice |L_d| |L_{d-1}| / n, passes the slack.
// Elsewhere counting costs more than the pushes it saves.
const std::uint64_t* SlackWalk::Overlaps(std::int32_t position, std::int32_t after) {
  const std::int64_t slack = bounds_[static_cast<std::size_t>(position)] - plan_.n();
  const std::int32_t* sizes =
      &sizes_[static_cast<std::size_t>(position) * static_cast<std::size_t>(d_ + 1)];
  const std::int64_t expected = 2 * std::int64_t{sizes[d_]} * sizes[d_ - 1] / plan_.n();
  if (expected < slack) return nullptr;
  std::uint64_t* out = &allowed_[static_cast<std::size_t>(position) * overlaps_.words()];
  overlaps_.Allowed(cover_, position, after + 1, slack / 2, out);
  return out;
}

bool SlackWalk::Interrupted() {
  if (hooks_.progress != nullptr) hooks_.progress->done += unreported_;
  unreported_ = 0;
  if (hooks_.Stopped()) {
    cut_ = true;
    return true;
  }
  return firstHit_.load(std::memory_order_relaxed) < task_;
}

}  // namespace circscan
