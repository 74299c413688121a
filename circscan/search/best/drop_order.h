// Two tests that drop sets, each cheap where it drops (it stops at the
// first words past its limit) and a whole pass where it does not. Which one
// pays depends on where n lies between two lattice balls, so a sample of
// the sets decides which runs first and whether the other runs at all.
// Skipping a test only drops fewer sets: the search stays exact.
#pragma once

#include <atomic>
#include <cstdint>

namespace circscan {

// What the threads of one n sampled.
class DropOrder {
  struct Counts {
    std::uint64_t sampled = 0;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t firstOnly = 0;
    std::uint64_t secondOnly = 0;
  };

 public:
  // One thread's view: the choice is read again only when it samples, and
  // its samples reach the shared counts in batches, so that a set that is
  // not sampled costs no shared read, and threads seldom write one line.
  class Local {
   public:
    explicit Local(DropOrder& shared) : shared_(shared) {}
    // True for the first sets of n and then every 128th of a thread: both
    // tests run, and Record takes what each did.
    bool Sampling() {
      if (!warm_) {
        warm_ = shared_.sampled_.load(std::memory_order_relaxed) >= kFirst;
        if (!warm_) return true;
      }
      return ++calls_ % kSampleEvery == 0;
    }
    void Record(bool firstDropped, bool secondDropped) {
      ++batch_.sampled;
      batch_.first += firstDropped ? 1 : 0;
      batch_.second += secondDropped ? 1 : 0;
      if (firstDropped != secondDropped) ++(firstDropped ? batch_.firstOnly : batch_.secondOnly);
      if (warm_ && batch_.sampled < kBatch) return;
      shared_.Record(batch_);
      batch_ = {};
      firstLeads_ = shared_.FirstLeads();
      both_ = shared_.Both();
    }
    // Whether the first test goes first: it drops at least as many sets.
    bool FirstLeads() const { return firstLeads_; }
    // Whether the test that goes second still drops one sampled set in 32
    // that the leading one keeps.
    bool Both() const { return both_; }

   private:
    static constexpr std::uint64_t kBatch = 16;
    DropOrder& shared_;
    bool warm_ = false;
    std::uint64_t calls_ = 0;
    Counts batch_;
    bool firstLeads_ = true;
    bool both_ = true;
  };

 private:
  void Record(const Counts& counts) {
    sampled_.fetch_add(counts.sampled, std::memory_order_relaxed);
    first_.fetch_add(counts.first, std::memory_order_relaxed);
    second_.fetch_add(counts.second, std::memory_order_relaxed);
    firstOnly_.fetch_add(counts.firstOnly, std::memory_order_relaxed);
    secondOnly_.fetch_add(counts.secondOnly, std::memory_order_relaxed);
  }
  bool FirstLeads() const {
    return first_.load(std::memory_order_relaxed) >= second_.load(std::memory_order_relaxed);
  }
  bool Both() const {
    const auto& only = FirstLeads() ? secondOnly_ : firstOnly_;
    return 32 * only.load(std::memory_order_relaxed) >= sampled_.load(std::memory_order_relaxed);
  }

  static constexpr std::uint64_t kFirst = 256;
  static constexpr std::uint64_t kSampleEvery = 128;
  std::atomic<std::uint64_t> sampled_{0};
  std::atomic<std::uint64_t> first_{0};
  std::atomic<std::uint64_t> second_{0};
  std::atomic<std::uint64_t> firstOnly_{0};
  std::atomic<std::uint64_t> secondOnly_{0};
};

}  // namespace circscan
