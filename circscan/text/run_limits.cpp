/*
 * Makes checks before a run: whether a path names a usable regular file, how much memory the
 * process may take, and whether a largest search would fit in that memory. FileProblem and
 * LargestMemoryProblem return a message when something is wrong and nothing otherwise.
 * MemoryBudget supplies the figure that LargestMemoryProblem is given, and Bytes formats sizes for
 * its text.
 */
#include "run_limits.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tbb/info.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "search.h"

namespace circscan {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";  // nothing else is left
}

bool SameFile(const struct stat& file, int fd) {
  struct stat other {};
  return ::fstat(fd, &other) == 0 && other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

}  // namespace

std::optional<std::string> FileProblem(const std::string& path, const std::string& what,
                                       const std::string& noun, bool mayBeNew, bool notOutput) {
  if (path.empty()) return what + ": an empty name names no file";
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) {
    // A missing file is accepted only when it may be created; any other stat failure reports
    // errno's text.
    if (errno == ENOENT && mayBeNew) return std::nullopt;
    return path + ": cannot be read: " + std::strerror(errno);
  }
  if (!S_ISREG(file.st_mode)) {
    return path + ": " + KindOf(file.st_mode) + ", not a " + noun;
  }
  // The match is by device and inode, so a path naming the file that stdout or stderr is
  // redirected to is caught even under another name.
  if (notOutput && (SameFile(file, STDOUT_FILENO) || SameFile(file, STDERR_FILENO))) {
    return path + ": the file the output goes to, not a " + noun + " of its own";
  }
  return std::nullopt;
}

std::uint64_t MemoryBudget() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGE_SIZE);
  // Physical memory, lowered by the soft address-space and data limits; if sysconf fails and no
  // limit is set, the budget stays UINT64_MAX.
  std::uint64_t budget = pages > 0 && size > 0
                             ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
                             : UINT64_MAX;
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
      budget = std::min<std::uint64_t>(budget, limit.rlim_cur);
    }
  }
  return budget;
}

std::string Bytes(std::uint64_t bytes) {
  char text[32];
  const double value = static_cast<double>(bytes);
  // The units are powers of two: 3 << 30 bytes prints "3.0 GB", and 512 << 20 prints "512 MB".
  if (bytes >= (std::uint64_t{1} << 30)) {
    std::snprintf(text, sizeof text, "%.1f GB", value / (1 << 30));
  } else {
    std::snprintf(text, sizeof text, "%.0f MB", value / (1 << 20));
  }
  return text;
}

std::optional<std::string> LargestMemoryProblem(const LargestQuery& query, std::int64_t threads,
                                                std::uint64_t budget) {
  // A threads value of 0 or less means TBB's default concurrency.
  const std::int64_t cores = threads > 0 ? threads : tbb::info::default_concurrency();
  // The shards walk the same N, so the memory is the same in each part.
  for (std::int32_t d = query.dFrom; d <= query.dTo; ++d) {
    const auto memory = LargestMemoryOf(query.k, d, query.halfTurn);
    if (!memory) continue;  // CheckLargest refuses it
    // Half the budget: the rest of the process and the machine need some.
    const std::uint64_t usable = budget / 2;
    // one is the footprint with a single thread, and all is the footprint with every core working.
    const std::uint64_t one = memory->shared + memory->perThread;
    const std::uint64_t all =
        memory->shared +
        memory->perThread * static_cast<std::uint64_t>(std::max<std::int64_t>(cores, 1));
    if (all <= usable) continue;
    std::string text = "diameter " + std::to_string(d) + " with degree " +
                       std::to_string(query.degree()) + " needs about " + Bytes(all) +
                       " of memory (" + Bytes(memory->perThread) + " per thread), more than the " +
                       Bytes(usable) + " this run may take";
    // Suggests the largest thread count that fits, offered only when one thread fits; that also
    // keeps usable - shared from going below zero. For example, with usable 8 GiB, shared 2 GiB
    // and 1 GiB per thread, the suggestion is 6.
    if (cores > 1 && one <= usable) {
      text += "; --threads " +
              std::to_string(
                  std::max<std::uint64_t>(1, (usable - memory->shared) / memory->perThread)) +
              " fits";
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace circscan
