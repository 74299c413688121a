// The --checkpoint of a best or largest run: the units an earlier run
// finished are skipped and their rows reused, and every unit this run
// finishes is appended as it finishes. Without --checkpoint it does nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checkpoint.h"
#include "query.h"
#include "search_part.h"

namespace circscan {

// A checkpoint file refused as another search's or as damaged.
struct CheckpointRefused {
  std::string message;
};
// A run refused before any work, in one line: a checkpoint name that is
// no file to keep appending to, or memory the search would not get.
struct RunRefused {
  std::string message;
};
// A checkpoint that could not be written; the run stops.
struct CheckpointUnwritable {
  std::string message;
};

class CheckpointedRun {
 public:
  // Reads and locks the file; throws RunRefused (not a regular file or a new
  // name), CheckpointRefused or CheckpointUnwritable.
  CheckpointedRun(const std::string& path, const SearchPart& part, std::atomic<bool>& stop);

  // For rows written as they are found: called for every N of `best` as it
  // finishes (first those the file already held), with its row or none, one
  // call at a time; and for each row of `largest` once known, in order of d.
  std::function<void(std::int32_t n, const std::optional<BestRow>& row)> bestUnit;
  std::function<void(const LargestRow& row)> largestRow;

  std::vector<BestRow> Best(Progress& progress);
  std::vector<LargestRow> Largest(Progress& progress);
  // Syncs the units not yet synced; throws CheckpointUnwritable when a unit
  // could not be appended or synced.
  void CheckWritten();

 private:
  RunHooks Hooks(Progress& progress);
  void Append(const std::string& unitText);

  bool enabled_;
  SearchPart part_;
  std::atomic<bool>& stop_;
  CheckpointState state_;
  CheckpointWriter writer_;
  std::string writeError_;
};

}  // namespace circscan
