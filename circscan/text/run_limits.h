// What a run may use besides its arguments' values: the files it writes and
// reads, and the memory. Checked before any work, by the command line and
// the Python module alike, each returning the one line to show or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "query.h"

namespace circscan {

// A file to read (`merge`) or to keep appending to (`--checkpoint`): a
// regular file, or with `mayBeNew` a name that does not exist yet. An empty
// name, a directory, a FIFO (whose open would wait for a writer), a device,
// a socket, and for `notOutput` the file stdout or stderr is (such as
// /dev/stdout with the output sent to a file) are refused.
// `what` names the option or command in messages, `noun` the file it takes
// ("checkpoint file").
std::optional<std::string> FileProblem(const std::string& path, const std::string& what,
                                       const std::string& noun, bool mayBeNew, bool notOutput);

// The memory the machine gives a process: the physical memory, or less
// under `ulimit -v` or `ulimit -d`.
std::uint64_t MemoryBudget();

// `largest` with `threads` walks at once (0: all cores) when its walks do
// not fit the budget, naming what they would take.
std::optional<std::string> LargestMemoryProblem(const LargestQuery& query, std::int64_t threads,
                                                std::uint64_t budget = MemoryBudget());

// "1.2 GB", for messages.
std::string Bytes(std::uint64_t bytes);

}  // namespace circscan
