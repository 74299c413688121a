/*
 * Reads and writes the checkpoint of one search part: a header line, then one line per finished
 * unit, each ending with a SHA-256 chain digest over the previous digest and the unit's text. Both
 * readers hand a stream to ReadStream, which checks the header and passes each whole line to
 * AddRecord. AddRecord checks the digest and sends the unit to AddBestUnit or AddLargestUnit,
 * which fill CheckpointUnits. The resulting CheckpointState must then go to
 * CheckpointWriter::Open, which truncates the file to keptBytes and continues the chain. Append
 * writes lines while SyncLoop batches the fdatasync calls, and Finish ends the thread; the three
 * share dirty_, closing_, syncError_ and lastSync_ under mutex_.
 */
#include "checkpoint.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "json_rows.h"
#include "line_reader.h"
#include "row_check.h"
#include "sha256.h"
#include "shard_file.h"

namespace circscan {
namespace {

constexpr const char* kKind = "circscan_checkpoint";
// The text that the chain inserts before a unit's closing brace; it is 10 characters, so
// kChainSize below is 10 + 64 + 1 = 75.
constexpr std::string_view kChainKey = ",\"chain\":\"";
constexpr std::size_t kHexSize = 64;
// What the chain adds to a unit's text: the key, the digest, the quote.
constexpr std::size_t kChainSize = kChainKey.size() + kHexSize + 1;

// Requires unitText to end in '}', which it drops and puts back after the digest: {"n":5} becomes
// {"n":5,"chain":"<64 hex>"}.
std::string Line(const std::string& unitText, const std::string& chain) {
  return unitText.substr(0, unitText.size() - 1) + std::string(kChainKey) + chain + "\"}";
}

// Returns an empty string when the unit is accepted, otherwise the reason the file is refused.
std::string AddBestUnit(const std::string& unit, const SearchPart& part, CheckpointUnits& units) {
  auto row = ReadBestRow(unit, part);
  // A line that is not a full row is tried as an empty unit {"n":N}; it is then stored with no
  // row.
  const auto n = row ? std::optional(row->n) : ReadEmptyBestUnit(unit);
  if (!n) return "not a record of this search";
  if (!HoldsBestN(part, *n)) return "N = " + std::to_string(*n) + " is not part of this search";
  if (row) {
    const std::string problem = RecomputedProblem(*row, part.ring);
    if (!problem.empty()) return problem;
  }
  // emplace fails for a second unit with the same N, whether or not either one has a row.
  if (!units.best.emplace(*n, std::move(row)).second) {
    return "a second record for N = " + std::to_string(*n);
  }
  return {};
}

// Keys units by diameter and N: empty units collect the N values without a set at d, and a row
// becomes the answer for d.
std::string AddLargestUnit(const std::string& unit, const SearchPart& part,
                           CheckpointUnits& units) {
  auto row = ReadLargestRow(unit, part);
  const auto key =
      row ? std::optional(std::pair{row->diameter, row->n}) : ReadEmptyLargestUnit(unit);
  if (!key) return "not a record of this search";
  const auto [d, n] = *key;
  if (!HoldsLargestN(part, d, n)) {
    return "N = " + std::to_string(n) + " at diameter " + std::to_string(d) +
           " is not part of this search";
  }
  const auto answer = units.largestAnswers.find(d);
  // Refuses any unit once d has its answer, and refuses a row at an N already recorded as empty
  // for d.
  if (answer != units.largestAnswers.end() || (row && units.largestEmpty[d].count(n) > 0)) {
    return "a record after the answer for diameter " + std::to_string(d);
  }
  if (!row) {
    if (!units.largestEmpty[d].insert(n).second) {
      return "a second record for N = " + std::to_string(n) + " at diameter " + std::to_string(d);
    }
    return {};
  }
  const std::string problem = RecomputedProblem(*row);
  if (!problem.empty()) return problem;
  units.largestAnswers.emplace(d, std::move(*row));
  return {};
}

// Checks the line against the chain so far and adds its unit.
std::string AddRecord(const std::string& line, const SearchPart& part, CheckpointState& state) {
  const std::size_t size = line.size();
  // Checks the fixed shape of the tail. For the 82-character line made from {"n":5}, the chain key
  // starts at 82 - 75 - 1 = 6, the digest at 82 - 64 - 2 = 16, and "} fills the last two
  // characters.
  if (size < kChainSize + 3 ||
      line.compare(size - kChainSize - 1, kChainKey.size(), kChainKey) != 0 || line.back() != '}' ||
      line[size - 2] != '"') {
    return "not a record of a checkpoint";
  }
  const std::string chain = line.substr(size - kHexSize - 2, kHexSize);
  // Rebuilds the exact unit text that was hashed, {"n":5 plus the brace.
  const std::string unit = line.substr(0, size - kChainSize - 1) + '}';
  // state.chain starts as the header's digest, so an edited, reordered, removed or repeated line
  // changes the expected digest; the chain moves forward only after a match.
  if (Sha256Hex(state.chain + unit) != chain) {
    return "the record does not continue the chain of the records above it: the file was changed";
  }
  state.chain = chain;
  return part.best ? AddBestUnit(unit, part, state.units) : AddLargestUnit(unit, part, state.units);
}

std::optional<CheckpointState> ReadStream(std::istream& in, const std::string& name,
                                          const SearchPart& part, std::string* error) {
  LineReader reader(in);
  // Prefixes messages with the name and the reader's current line number.
  const auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = name + ':' + std::to_string(reader.number()) + ": " + message;
    return std::nullopt;
  };
  // The expected header is rebuilt from the part being run, so the file's header can be compared
  // byte for byte.
  const std::string header = PartHeaderJson(kKind, part);
  CheckpointState state;
  state.chain = Sha256Hex(header);
  std::string line;
  const LineStatus first = reader.Next(kHeaderLineCap, line);
  // A header cut short by a crash recorded nothing yet.
  if (first == LineStatus::kEnd || (first == LineStatus::kLine && !reader.lastEndedWithNewline() &&
                                    header.compare(0, line.size(), line) == 0)) {
    return state;
  }
  // A header that parses but names another part is reported without a line number and with its own
  // flags, so the user can tell which search the file belongs to.
  const auto named = first == LineStatus::kLine ? ReadPartHeader(kKind, line) : std::nullopt;
  if (!named) return fail("not a circscan checkpoint");
  if (*named != part) {
    if (error != nullptr) {
      *error = name + ": the checkpoint of another search (" + DescribePart(*named) +
               "); use another file for this one";
    }
    return std::nullopt;
  }
  // The same part written with other bytes, such as another key order or spacing, counts as
  // changed.
  if (line != header || !reader.lastEndedWithNewline()) return fail("the header was changed");
  state.fresh = false;
  // The +1 counts the newline. keptBytes grows only by whole accepted lines.
  state.keptBytes = line.size() + 1;
  for (;;) {
    // Any status other than a line or the end is taken as a line over the cap of a row plus its
    // chain.
    const LineStatus status = reader.Next(RowLineCap(part) + kChainSize, line);
    if (status == LineStatus::kEnd) break;
    if (status != LineStatus::kLine) return fail("a line longer than any record of this search");
    // Only the last line can lack its newline. Because keptBytes excludes it, Open cuts it off.
    if (!reader.lastEndedWithNewline()) break;  // torn by a crash: its unit runs again
    const std::string problem = AddRecord(line, part, state);
    if (!problem.empty()) return fail(problem);
    state.keptBytes += line.size() + 1;
  }
  return state;
}

}  // namespace

// Rebuilds the command-line flags. With the half turn, k = 3 is shown as --degree 7; a shard is
// shown only when count > 1.
std::string DescribePart(const SearchPart& p) {
  std::string text = p.best ? "best --n " : "largest --diameter ";
  text += std::to_string(p.from) + ".." + std::to_string(p.to);
  text += p.halfTurn ? " --degree " + std::to_string(2 * p.k + 1) : " --k " + std::to_string(p.k);
  if (p.best) text += p.by == By::kAverage ? " --by average" : " --by diameter";
  if (p.ring) text += " --ring";
  if (p.all) text += " --all";
  if (p.shard.count > 1) {
    text += " --shard " + std::to_string(p.shard.index) + "/" + std::to_string(p.shard.count);
  }
  return text;
}

std::optional<CheckpointState> ReadCheckpoint(const std::string& path, const SearchPart& part,
                                              std::string* error) {
  std::error_code code;
  // Checked first, because opening a directory as a stream may not fail.
  if (std::filesystem::is_directory(path, code)) {
    if (error != nullptr) *error = path + ": a directory, not a checkpoint file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A file that cannot be opened and does not exist is read as empty text, which gives a fresh
    // state.
    if (!std::filesystem::exists(path, code)) return ReadCheckpointText("", path, part, error);
    if (error != nullptr) *error = path + ": cannot be read";
    return std::nullopt;
  }
  return ReadStream(in, path, part, error);
}

std::optional<CheckpointState> ReadCheckpointText(const std::string& text, const std::string& name,
                                                  const SearchPart& part, std::string* error) {
  std::istringstream in(text);
  return ReadStream(in, name, part, error);
}

std::string BestUnitText(std::int32_t n, const std::optional<BestRow>& row) {
  return row ? BestRowJson(*row) : EmptyBestUnitJson(n);
}

std::string LargestUnitText(std::int32_t d, std::int32_t n,
                            const std::optional<std::vector<std::int32_t>>& set, std::int32_t k,
                            bool halfTurn) {
  // The set, when present, becomes a LargestRow of k, d, n and halfTurn; without one, only d and N
  // are written.
  return set ? LargestRowJson({k, d, n, *set, halfTurn}) : EmptyLargestUnitJson(d, n);
}

CheckpointWriter::~CheckpointWriter() {
  // The error is dropped here, so callers that need it must call Finish themselves before
  // destruction.
  Finish(nullptr);
  if (fd_ >= 0) ::close(fd_);
}

void CheckpointWriter::SyncLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Sleeps until Append marks new lines or Finish asks the thread to stop.
    wake_.wait(lock, [&] { return dirty_ || closing_; });
    // Finish syncs what is left itself, at once.
    if (wake_.wait_until(lock, lastSync_ + kSyncEvery, [&] { return closing_; })) return;
    // Cleared before the lock is released, so an Append during fdatasync sets it again and gets a
    // later sync.
    dirty_ = false;
    lock.unlock();
    // Runs without the lock so Append is not blocked by the disk; errno is taken before anything
    // else can change it.
    const bool synced = ::fdatasync(fd_) == 0;
    const int code = errno;
    lock.lock();
    lastSync_ = std::chrono::steady_clock::now();
    ++syncs_;
    // Only the first error is kept, and Append reports it from then on.
    if (!synced && syncError_.empty()) {
      syncError_ = path_ + ": cannot be written: " + std::strerror(code);
    }
  }
}

bool CheckpointWriter::Finish(std::string* error) {
  // Only the first call joins the thread; later calls, such as the destructor's, just report the
  // stored error.
  if (syncer_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    syncer_.join();
    // The thread has ended, so dirty_ is read here without the lock.
    if (dirty_) {
      dirty_ = false;
      ++syncs_;
      if (::fdatasync(fd_) != 0 && syncError_.empty()) {
        syncError_ = path_ + ": cannot be written: " + std::strerror(errno);
      }
    }
  }
  if (syncError_.empty()) return true;
  if (error != nullptr) *error = syncError_;
  return false;
}

bool CheckpointWriter::Open(const std::string& path, const SearchPart& part,
                            const CheckpointState& state, std::string* error) {
  path_ = path;
  const auto fail = [&](const char* what) {
    if (error != nullptr) *error = path + ": " + what + ": " + std::strerror(errno);
    return false;
  };
  // Created if missing but never truncated on open; the truncation to keptBytes below decides what
  // is kept.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return fail("cannot be written");
  // A non-blocking exclusive lock makes a second run on the same file fail at once instead of
  // waiting.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return fail("in use by another run");
  // Cuts off a torn last line (or a torn header, keptBytes = 0) and appends after the last whole
  // line.
  if (::ftruncate(fd_, static_cast<off_t>(state.keptBytes)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0) {
    return fail("cannot be written");
  }
  chain_ = state.chain;
  // The first batch therefore waits at most kSyncEvery from here.
  lastSync_ = std::chrono::steady_clock::now();
  try {
    syncer_ = std::thread([this] { SyncLoop(); });
  } catch (const std::system_error&) {
    return fail("cannot start the thread that syncs it");
  }
  if (!state.fresh) return true;
  // The header is written without setting dirty_, so the thread never syncs it; it is synced here
  // instead.
  if (!WriteLine(PartHeaderJson(kKind, part), error)) return false;
  // The header is synced at once, with the new file's name.
  if (::fdatasync(fd_) != 0) return fail("cannot be written");
  // The new file's name must outlast a crash as well as its contents.
  const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is passed over without an error.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool CheckpointWriter::Append(const std::string& unitText, std::string* error) {
  {
    const std::lock_guard lock(mutex_);
    // A failed sync makes every later Append fail, so no unit is reported as kept after the disk
    // refused one.
    if (!syncError_.empty()) {
      if (error != nullptr) *error = syncError_;
      return false;
    }
  }
  // Each digest covers the previous digest followed by the unit text without the chain, as
  // AddRecord checks it.
  chain_ = Sha256Hex(chain_ + unitText);
  if (!WriteLine(Line(unitText, chain_), error)) return false;
  {
    const std::lock_guard lock(mutex_);
    // Set only after the line is written, so a sync the thread starts later covers it.
    dirty_ = true;
  }
  wake_.notify_one();
  return true;
}

bool CheckpointWriter::WriteLine(const std::string& line, std::string* error) {
  // The newline is written in the same call as the line, so a line without its newline on disk is
  // a torn one.
  const std::string text = line + '\n';
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
    // An interrupted write is retried; a short write continues from where it stopped, and a
    // zero-byte write counts as an error.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (error != nullptr) *error = path_ + ": cannot be written: " + std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace circscan
