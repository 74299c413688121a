// A run's finished units of work, kept in a file as they finish so that the
// same command continues where an interrupted run stopped.
//
// The first line names the exact search and part; every later line is one
// unit, ending with a chain digest: the SHA-256 of the previous line's chain
// (the header's digest for the first) followed by the unit's own text. An
// edited, repeated, removed or forged line breaks the chain, and every row
// is searched again when the file is read. A last line without its newline
// is a write cut short by a crash and is dropped: its unit runs again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "query.h"
#include "search_part.h"

namespace circscan {

struct CheckpointUnits {
  std::map<std::int32_t, std::optional<BestRow>> best;          // by N
  std::map<std::int32_t, std::set<std::int32_t>> largestEmpty;  // d -> N without a set
  std::map<std::int32_t, LargestRow> largestAnswers;            // by d
};

// What a checkpoint file holds, and where appending continues.
struct CheckpointState {
  CheckpointUnits units;
  std::string chain;            // of the last line kept
  std::uint64_t keptBytes = 0;  // the file up to its last whole line
  bool fresh = true;            // no header yet
};

// Reads the file at `path` (a missing or empty one is fresh). Empty, with
// `error` naming the file, when it belongs to another search or is damaged.
std::optional<CheckpointState> ReadCheckpoint(const std::string& path, const SearchPart& part,
                                              std::string* error);
// The same from a stream, for the tests and the fuzzer.
std::optional<CheckpointState> ReadCheckpointText(const std::string& text, const std::string& name,
                                                  const SearchPart& part, std::string* error);

// The units of a search as the lines a checkpoint holds.
std::string BestUnitText(std::int32_t n, const std::optional<BestRow>& row);
std::string LargestUnitText(std::int32_t d, std::int32_t n,
                            const std::optional<std::vector<std::int32_t>>& set, std::int32_t k,
                            bool halfTurn = false);

// Appends units, each with one write() as it finishes (a killed process
// loses none), and syncs them to the disk in batches: a thread calls
// fdatasync() at most once a second, a second after the first unit not yet
// synced, so a crash of the machine loses at most the last second's units;
// Finish syncs what is left.
class CheckpointWriter {
 public:
  // The least time between two syncs.
  static constexpr std::chrono::milliseconds kSyncEvery{1000};

  CheckpointWriter() = default;
  ~CheckpointWriter();  // finishes, dropping a late error
  CheckpointWriter(const CheckpointWriter&) = delete;
  CheckpointWriter& operator=(const CheckpointWriter&) = delete;

  // Drops a torn last line and writes the header of a fresh file.
  bool Open(const std::string& path, const SearchPart& part, const CheckpointState& state,
            std::string* error);
  // False on a write error, or a sync error since the last call.
  bool Append(const std::string& unitText, std::string* error);
  // Syncs what the thread has not synced yet and ends it; false on an error
  // of that sync or of one the thread made.
  bool Finish(std::string* error);
  // Syncs so far, for the tests.
  std::uint64_t syncs() const { return syncs_.load(); }

 private:
  bool WriteLine(const std::string& line, std::string* error);
  void SyncLoop();

  int fd_ = -1;
  std::string path_;
  std::string chain_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool dirty_ = false;    // written since the last sync began
  bool closing_ = false;  // Finish was called
  std::string syncError_;
  std::chrono::steady_clock::time_point lastSync_{};
  std::atomic<std::uint64_t> syncs_{0};
  std::thread syncer_;
};

// "best --n 5..200 --k 2 --by diameter --shard 1/3", for messages.
std::string DescribePart(const SearchPart& part);

}  // namespace circscan
