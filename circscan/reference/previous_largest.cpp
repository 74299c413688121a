// `largest` as it searched before the slack bound: the same walk over N and
// tasks, with CoverWalk testing each set's ball.
#include "reference/previous_largest.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "common/orbit.h"
#include "largest/largest_walk.h"
#include "reference/cover_walk.h"

namespace circscan {

template <>
struct largest_walk::Walker<CoverWalk> {
  Walker(std::int32_t n, std::int32_t k, std::int32_t, bool)
      : inverses(FoldedInverses(n)),
        quotients(k > 2 ? FoldedQuotients(n, inverses) : std::vector<std::uint16_t>{}) {}
  CoverWalk Make(const CandidatePlan& plan, std::int32_t d, const RunHooks& hooks,
                 const std::atomic<std::size_t>& firstHit) const {
    return CoverWalk(plan, d, inverses, quotients, hooks, firstHit);
  }
  std::vector<std::int32_t> inverses;
  std::vector<std::uint16_t> quotients;
};

std::vector<LargestRow> previous::FindLargest(const LargestQuery& query, const RunHooks& hooks) {
  return largest_walk::Largest<CoverWalk>(query, hooks);
}

}  // namespace circscan
