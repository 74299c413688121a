/*
 * Runs a best or largest search on top of a checkpoint file: the constructor reads the units an
 * earlier run finished and opens a writer on the file, Hooks hands the search callbacks that
 * report known units and append each new one, and Best and Largest join the stored rows with the
 * fresh ones. A failed append sets the shared stop flag instead of throwing; CheckWritten, called
 * after the search, finishes the writer and throws the first write error kept.
 */
#include "checkpointed_run.h"

#include <algorithm>

#include "run_limits.h"
#include "search.h"

namespace circscan {

CheckpointedRun::CheckpointedRun(const std::string& path, const SearchPart& part,
                                 std::atomic<bool>& stop)
    : enabled_(!path.empty()), part_(part), stop_(stop) {
  // Without a path, state_ stays empty and nothing is written, so the whole part is searched.
  if (!enabled_) return;
  if (const auto problem = FileProblem(path, "--checkpoint", "checkpoint file", true, true)) {
    throw RunRefused{*problem};
  }
  std::string error;
  auto state = ReadCheckpoint(path, part, &error);
  if (!state) throw CheckpointRefused{error};
  state_ = std::move(*state);
  if (!writer_.Open(path, part, state_, &error)) throw CheckpointUnwritable{error};
}

void CheckpointedRun::Append(const std::string& unitText) {
  // Only the first write error is kept; once an append failed, later units are dropped.
  if (!enabled_ || !writeError_.empty()) return;
  // Setting stop_ ends the search early rather than throwing from inside a search thread.
  if (!writer_.Append(unitText, &writeError_)) stop_.store(true);
}

void CheckpointedRun::CheckWritten() {
  std::string error;
  // An earlier append error is reported in place of a later finish error.
  if (enabled_ && !writer_.Finish(&error) && writeError_.empty()) writeError_ = error;
  if (!writeError_.empty()) throw CheckpointUnwritable{writeError_};
}

RunHooks CheckpointedRun::Hooks(Progress& progress) {
  RunHooks hooks{.progress = &progress, .stop = &stop_};
  if (!enabled_) {
    // Even without a checkpoint, finished units still reach bestUnit so rows can be streamed.
    if (bestUnit) hooks.bestDone = bestUnit;
    return hooks;
  }
  const CheckpointUnits& known = state_.units;
  // These lambdas hold references to state_ and this, so the run must outlive the search that uses
  // the hooks.
  hooks.bestKnown = [&known](std::int32_t n) { return known.best.count(n) > 0; };
  hooks.bestDone = [this](std::int32_t n, const std::optional<BestRow>& row) {
    Append(BestUnitText(n, row));
    if (bestUnit) bestUnit(n, row);
  };
  hooks.largestKnownEmpty = [&known](std::int32_t d, std::int32_t n) {
    const auto empty = known.largestEmpty.find(d);
    return empty != known.largestEmpty.end() && empty->second.count(n) > 0;
  };
  hooks.largestDone = [this](std::int32_t d, std::int32_t n,
                             const std::optional<std::vector<std::int32_t>>& set) {
    Append(LargestUnitText(d, n, set, part_.k, part_.halfTurn));
  };
  return hooks;
}

std::vector<BestRow> CheckpointedRun::Best(Progress& progress) {
  if (bestUnit) {
    // Stored units reach bestUnit before the search reports any new one.
    for (const auto& [n, row] : state_.units.best) bestUnit(n, row);
  }
  std::vector<BestRow> rows = FindBest(BestQueryOf(part_), Hooks(progress));
  for (const auto& [n, row] : state_.units.best) {
    if (row) rows.push_back(*row);
  }
  // Stored and fresh rows are joined here, so sorting by n restores one order: stored 7 with fresh
  // 5 and 9 gives 5, 7, 9.
  std::sort(rows.begin(), rows.end(), [](const BestRow& a, const BestRow& b) { return a.n < b.n; });
  return rows;
}

// One diameter at a time, so that a diameter answered by an earlier run is
// never searched again.
std::vector<LargestRow> CheckpointedRun::Largest(Progress& progress) {
  const CheckpointUnits& known = state_.units;
  std::vector<LargestRow> rows;
  for (std::int32_t d = part_.from; d <= part_.to && !stop_.load(); ++d) {
    if (const auto answer = known.largestAnswers.find(d); answer != known.largestAnswers.end()) {
      rows.push_back(answer->second);
      if (largestRow) largestRow(rows.back());
      continue;
    }
    const auto empty = known.largestEmpty.find(d);
    // A diameter counts as settled only when every unit of this part for d was recorded empty;
    // otherwise it is searched again.
    if (empty != known.largestEmpty.end() &&
        static_cast<std::int32_t>(empty->second.size()) == LargestUnitCount(part_, d)) {
      continue;  // this part has no set for d
    }
    LargestQuery query = LargestQueryOf(part_);
    // One diameter per query, so stop_ and the stored answers are checked between diameters.
    query.dFrom = query.dTo = d;
    for (LargestRow& row : FindLargest(query, Hooks(progress))) {
      rows.push_back(std::move(row));
      if (largestRow) largestRow(rows.back());
    }
  }
  return rows;
}

}  // namespace circscan
