// circscan's command line: it reads the options, runs the search and prints
// what the report functions return. All output is built, or for the outputs
// too large to hold (the rows of --all, the routing table) made ready to
// stream, before anything is written, so a run that fails writes nothing to
// stdout; only the CSV and JSON rows of best and largest are written as the
// search finds them, each as soon as the rows before it are known.
#include <tbb/global_control.h>

#include <CLI/CLI.hpp>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <exception>
#include <map>
#include <mutex>
#include <new>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "checkpointed_run.h"
#include "progress_bar.h"
#include "query.h"
#include "query_checks.h"
#include "report.h"
#include "routes.h"
#include "routes_report.h"
#include "run_limits.h"
#include "search.h"
#include "shard_file.h"
#include "stop_signals.h"

namespace circscan {
namespace {

constexpr const char* kUsage[] = {
    "usage: circscan best --n A..B --k K [--by diameter|average] [--ring] [--all] "
    "[--format table|csv|json] [--threads T] [--shard I/M] [--checkpoint FILE]",
    "usage: circscan largest --k K|--degree D --diameter A..B [--ring] "
    "[--format table|csv|json] [--threads T] [--shard I/M] [--checkpoint FILE]",
    "usage: circscan analyze N \"G1 G2 ...\" [--format table|csv|json]",
    "usage: circscan routes N \"G1 G2 ...\" [--format table|csv|json]",
    "usage: circscan merge FILE... [--verify K] [--format table|csv|json]",
};
constexpr const char* kGeneralUsage = "usage: circscan best|largest|analyze|routes|merge [options]";

// A wrong value on the command line.
struct UsageError {
  std::string message;
};

Format ReadFormat(const std::string& name) {
  if (name == "table") return Format::kTable;
  if (name == "csv") return Format::kCsv;
  if (name == "json") return Format::kJson;
  throw UsageError{"--format: '" + ShownValue(name) + "' is not table, csv or json"};
}

// Digits alone, read up to INT64_MAX: beyond it a number is only too large.
std::optional<std::int64_t> SaturatedNumber(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : digits) {
    const int digit = c - '0';
    value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
  }
  return value;
}

// A range as ParseRange reads it, or one whose numbers are too large for it.
std::optional<std::pair<std::int64_t, std::int64_t>> SaturatedRange(std::string_view text) {
  if (const auto range = ParseRange(text)) return range;
  const auto dots = text.find("..");
  const auto first = SaturatedNumber(text.substr(0, dots));
  const auto last = dots == std::string_view::npos ? first : SaturatedNumber(text.substr(dots + 2));
  if (!first || !last) return std::nullopt;
  return std::pair{*first, *last};
}

RangeInput ReadRange(const std::string& option, const std::string& text) {
  if (text.empty()) throw UsageError{option + " is given empty; it takes a range like 5..200"};
  const auto range = SaturatedRange(text);
  if (!range) {
    throw UsageError{option + ": '" + ShownValue(text) +
                     "' is not a range like 5..200 (or one number)"};
  }
  return {range->first, range->second, ShownValue(text)};
}

template <typename T>
T Take(Checked<T> checked) {
  if (const auto* error = std::get_if<QueryError>(&checked)) throw UsageError{error->message};
  return std::get<T>(std::move(checked));
}

// The value's limits are checked with the Python module's words; a text that
// is no whole number at all is quoted as typed.
std::int64_t ReadWhole(const std::string& option, const std::string& text) {
  if (text.empty()) throw UsageError{option + " is given empty; it takes a whole number"};
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end == text.data() + text.size() && error == std::errc::result_out_of_range) {
    throw UsageError{option + ": '" + ShownValue(text) + "' is too " +
                     (text.front() == '-' ? "small" : "large")};
  }
  if (error != std::errc{} || end != text.data() + text.size()) {
    throw UsageError{option + ": '" + ShownValue(text) + "' is not a whole number"};
  }
  return value;
}

// An empty text is a shard given empty, not the absence of one.
std::optional<Shard> ReadShard(const std::optional<std::string>& text, const std::string& format) {
  if (!text) return std::nullopt;
  if (text->empty()) {
    throw UsageError{"--shard is given empty; it takes a part like 2/8 (1 <= I <= M)"};
  }
  const auto shard = ParseShard(*text);
  if (!shard) {
    throw UsageError{"--shard: '" + ShownValue(*text) + "' is not a part like 2/8 (1 <= I <= M)"};
  }
  if (format != "json") throw UsageError{"--shard writes JSON for merge; add --format json"};
  return *shard;
}

std::unique_ptr<tbb::global_control> LimitThreads(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  const std::int32_t threads = Take(CheckThreads(ReadWhole("--threads", *text)));
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                               static_cast<std::size_t>(threads));
}

struct Options {
  std::string n, diameter, by = "diameter", format = "table", vertexCount, generators;
  std::string checkpoint, k, degree;
  bool checkpointGiven = false;  // --checkpoint, perhaps with an empty name
  std::optional<std::string> shard, threads, verify;
  std::vector<std::string> files;
  bool ring = false;
  bool all = false;
  // largest: which of --k and --degree was given (either may be given empty).
  bool kGiven = false;
  bool degreeGiven = false;
};

// What a command prints: a text built before anything is written, or for
// the rows of --all, which may be millions, a writer that streams them once
// the search has finished.
struct Printout {
  std::string text;
  std::function<void()> stream;
  Printout() = default;
  Printout(std::string built) : text(std::move(built)) {}  // what every other command returns
};

// The reader of stdout went away (`| head`): the run ends as a program killed
// by SIGPIPE does, quietly with status 141, once the search has stopped and
// the checkpoint is synced.
struct OutputClosed {};
std::atomic<bool> outputClosed{false};

// Once the output is closed the rest is dropped: formatting what is left of
// a long output (the routing table, --all) costs a fraction of a second.
void WriteOut(std::string_view text) {
  if (outputClosed.load()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && errno == EPIPE) {
    outputClosed = true;
  }
}

// Written and flushed: rows found while the search goes on.
void WriteNow(std::string_view text) {
  WriteOut(text);
  errno = 0;
  if (!outputClosed.load() && std::fflush(stdout) != 0 && errno == EPIPE) outputClosed = true;
}

[[noreturn]] void EndAsClosedPipe() {
  std::fflush(stderr);
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

// CSV and JSON rows written while the search runs: the head before the first
// of them (or at the end, when there is none). A closed output stops the
// search.
class RowStream {
 public:
  explicit RowStream(std::string head) : head_(std::move(head)) {}
  void Write(std::string lines) {
    if (outputClosed.load()) return;
    if (!headed_) {
      lines = head_ + lines;
      headed_ = true;
    }
    WriteNow(lines);
    if (outputClosed.load()) StopOnSignals::flag().store(true);
  }
  void Finish() { Write(""); }

 private:
  std::string head_;
  bool headed_ = false;
};

// best's rows in order of N: a row waits for every N below it.
class BestRowStream {
 public:
  BestRowStream(const BestQuery& query, Format format)
      : stream_(BestHead(format)),
        format_(format),
        next_(query.nFrom),
        to_(query.nTo),
        k_(query.k) {}
  void Unit(std::int32_t n, const std::optional<BestRow>& row) {
    const std::lock_guard lock(mutex_);
    pending_.emplace(n, row);
    std::vector<BestRow> ready;
    for (;;) {
      while (next_ <= to_ && next_ / 2 < k_) ++next_;  // no set fits: never reported
      const auto unit = pending_.find(next_);
      if (unit == pending_.end()) break;
      if (unit->second) ready.push_back(std::move(*unit->second));
      pending_.erase(unit);
      ++next_;
    }
    if (!ready.empty()) stream_.Write(BestLines(ready, format_));
  }
  void Finish() { stream_.Finish(); }

 private:
  RowStream stream_;
  Format format_;
  std::int32_t next_;
  std::int32_t to_;
  std::int32_t k_;
  std::mutex mutex_;
  std::map<std::int32_t, std::optional<BestRow>> pending_;
};

Printout StreamedBestAll(std::vector<BestRow> rows, bool ring, Format format) {
  Printout out;
  out.stream = [rows = std::move(rows), ring, format] {
    WriteBestAll(rows, ring, format, WriteOut);
  };
  return out;
}

// The run was stopped by a signal before it finished.
struct Interrupted {
  int signal;
  std::string checkpoint;
};

// Runs the search with the progress line and the signals that stop it; the
// line is erased before the function returns, however the search ended.
template <typename Search>
auto RunStoppable(const Options& o, const SearchPart& part, Search search) {
  if (o.checkpointGiven) {
    if (const auto problem =
            FileProblem(o.checkpoint, "--checkpoint", "checkpoint file", true, true)) {
      throw RunRefused{*problem};
    }
  }
  Progress progress;
  std::optional<CheckpointedRun> run;
  decltype(search(*run, progress)) rows;
  {
    const StopOnSignals signals;
    run.emplace(o.checkpoint, part, StopOnSignals::flag());
    const ProgressBar bar(progress);
    rows = search(*run, progress);
  }
  run->CheckWritten();
  if (StopOnSignals::received() != 0) throw Interrupted{StopOnSignals::received(), o.checkpoint};
  if (outputClosed.load()) throw OutputClosed{};
  return rows;
}

Printout RunBest(const Options& o) {
  const RangeInput n = ReadRange("--n", o.n);
  const std::int64_t k = ReadWhole("--k", o.k);
  const By by = Take(CheckBy(o.by));
  BestQuery query = Take(CheckBest(n, k, by));
  const Format format = ReadFormat(o.format);
  const auto shard = ReadShard(o.shard, o.format);
  query.shard = shard.value_or(Shard{});
  query.ring = o.ring;
  query.all = o.all;
  const auto limit = LimitThreads(o.threads);
  // Rows as they are found, where the order allows: not a shard's (its
  // trailer sums the part) or --all's, nor a table's (its widths).
  std::optional<BestRowStream> stream;
  if (format != Format::kTable && !shard && !query.all) stream.emplace(query, format);
  const auto rows = RunStoppable(o, PartOf(query), [&](CheckpointedRun& run, Progress& progress) {
    if (stream) {
      run.bestUnit = [&](std::int32_t n, const std::optional<BestRow>& row) {
        stream->Unit(n, row);
      };
    }
    return run.Best(progress);
  });
  if (stream) {
    stream->Finish();
    if (outputClosed.load()) throw OutputClosed{};
    return Printout{};
  }
  if (shard) return RenderBestShard(query, rows);
  if (query.all) return StreamedBestAll(rows, query.ring, format);
  return RenderBest(rows, format);
}

Printout RunLargest(const Options& o) {
  if (o.kGiven && o.degreeGiven) {
    throw UsageError{"largest takes one of --k K (degree at most 2K) and --degree D, not both"};
  }
  if (!o.kGiven && !o.degreeGiven) {
    throw UsageError{"largest needs one of --k K (degree at most 2K) and --degree D"};
  }
  const std::int64_t k = ReadWhole(o.kGiven ? "--k" : "--degree", o.kGiven ? o.k : o.degree);
  const RangeInput diameter = ReadRange("--diameter", o.diameter);
  LargestQuery query =
      o.kGiven ? Take(CheckLargest(k, diameter)) : Take(CheckLargestDegree(k, diameter));
  const Format format = ReadFormat(o.format);
  const auto shard = ReadShard(o.shard, o.format);
  query.shard = shard.value_or(Shard{});
  query.ring = o.ring;
  const std::int64_t threads =
      o.threads ? Take(CheckThreads(ReadWhole("--threads", *o.threads))) : 0;
  if (const auto problem = LargestMemoryProblem(query, threads)) throw RunRefused{*problem};
  const auto limit = LimitThreads(o.threads);
  std::optional<RowStream> stream;
  if (format != Format::kTable && !shard) stream.emplace(LargestHead(format));
  const auto rows = RunStoppable(o, PartOf(query), [&](CheckpointedRun& run, Progress& progress) {
    if (stream) {
      run.largestRow = [&](const LargestRow& row) { stream->Write(LargestLines({row}, format)); };
    }
    return run.Largest(progress);
  });
  if (stream) {
    stream->Finish();
    if (outputClosed.load()) throw OutputClosed{};
    return Printout{};
  }
  if (shard) return RenderLargestShard(query, rows);
  return RenderLargest(rows, format);
}

// N and the generators of `analyze` and `routes`, read alike.
std::pair<std::int32_t, std::vector<std::int32_t>> ReadCirculant(const Options& o) {
  ReadFormat(o.format);
  if (o.vertexCount.empty()) throw UsageError{"N is given empty; it takes a vertex count"};
  const auto n = SaturatedRange(o.vertexCount);
  if (!n || n->first != n->second || o.vertexCount.find("..") != std::string::npos) {
    throw UsageError{"N: '" + ShownValue(o.vertexCount) + "' is not a vertex count"};
  }
  const std::int32_t vertexCount = Take(CheckVertexCount(n->first));
  auto generators = ParseGeneratorList(o.generators);
  if (!generators) throw UsageError{GeneratorListMessage(o.generators)};
  return {vertexCount, std::move(*generators)};
}

std::string RunAnalyze(const Options& o) {
  const auto [n, generators] = ReadCirculant(o);
  std::string error;
  const auto analysis = Analyze(n, generators, &error);
  if (!analysis) throw UsageError{error};
  return RenderAnalysis(*analysis, ReadFormat(o.format));
}

// Streams the table once every value has been checked: a table of a million
// rows is not built first.
Printout RunRoutes(const Options& o) {
  const auto [n, generators] = ReadCirculant(o);
  std::string error;
  auto table = RouteTable::Build(n, generators, &error);
  if (!table) throw UsageError{error};
  Printout out;
  out.stream = [table = std::move(*table), format = ReadFormat(o.format)] {
    WriteRoutes(table, format, WriteOut);
  };
  return out;
}

Printout RunMerge(const Options& o) {
  const Format format = ReadFormat(o.format);
  MergeVerify verify;
  if (o.verify) {
    const std::int64_t units = ReadWhole("--verify", *o.verify);
    if (units < 1) throw UsageError{"--verify must be at least 1"};
    verify.units = static_cast<std::uint64_t>(units);
  }
  // One file at a time, as a stream: a shard file may be large, or not one.
  ShardMerge merge(verify);
  std::string error;
  for (const std::string& path : o.files) {
    const std::string name = ShownName(path);
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
      throw UsageError{name + ": a directory, not a shard file"};
    }
    // A FIFO would wait for a writer, and a device never ends.
    if (const auto problem = FileProblem(path, "merge", "shard file", false, false)) {
      throw UsageError{*problem};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      const int reason = errno;
      throw UsageError{name + ": cannot be read: " +
                       (reason != 0 ? std::strerror(reason) : "the system gives no reason")};
    }
    if (!merge.Add(in, name, &error)) throw UsageError{error};
    if (in.bad()) {
      throw UsageError{name + ": cannot be read to its end: " + std::strerror(errno)};
    }
  }
  const auto merged = merge.Finish(&error);
  if (!merged) throw UsageError{error};
  if (merged->best && merged->part.all) {
    return StreamedBestAll(merged->bestRows, merged->part.ring, format);
  }
  return merged->best ? RenderBest(merged->bestRows, format)
                      : RenderLargest(merged->largestRows, format);
}

// Whatever a message quotes, it reaches the terminal as one line of text.
int Fail(const std::string& message, const char* usage) {
  std::cerr << "circscan: " << ShownValue(message, 2000) << '\n' << usage << '\n';
  return 2;
}

// Whatever went to stdout (results, help, version) must have arrived; a
// reader gone away ends the run as SIGPIPE would.
int Flushed(int status) {
  std::cout.flush();
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
    if (outputClosed.load() || errno == EPIPE) EndAsClosedPipe();
    std::perror("circscan: writing the output");
    return 1;
  }
  return status;
}

// CLI11 says only that a subcommand is required when the first word is not one.
std::optional<std::string> CommandProblem(int argc, char** argv) {
  if (argc < 2) return "a command is required: best, largest, analyze, routes or merge";
  const std::string word = argv[1];
  for (const char* known :
       {"best", "largest", "analyze", "routes", "merge", "--help", "-h", "--version"}) {
    if (word == known) return std::nullopt;
  }
  return "'" + ShownValue(word) +
         "' is not a command; the commands are best, largest, analyze, routes and merge";
}

// The options of a command: those that take a value, and the flags.
struct CommandOptions {
  const char* command;
  std::vector<std::string_view> values;
  std::vector<std::string_view> flags;
  std::size_t arguments;  // the positional arguments it takes (SIZE_MAX: any number)
  std::vector<std::string_view> required;
};

const std::vector<CommandOptions>& AllOptions() {
  static const std::vector<CommandOptions> all{
      {"best",
       {"--n", "--k", "--by", "--format", "--threads", "--shard", "--checkpoint"},
       {"--ring", "--all"},
       0,
       {"--n", "--k"}},
      {"largest",
       {"--k", "--degree", "--diameter", "--format", "--threads", "--shard", "--checkpoint"},
       {"--ring"},
       0,
       {"--diameter"}},
      {"analyze", {"--format"}, {}, 2, {}},
      {"routes", {"--format"}, {}, 2, {}},
      {"merge", {"--verify", "--format"}, {}, SIZE_MAX, {}},
  };
  return all;
}

// "-n", "--frobnicate": a word that is meant as an option. A lone "-" and
// negative numbers ("-3", generators) are values.
bool LooksLikeOption(std::string_view word) {
  return word.size() >= 2 && word[0] == '-' && (word[1] < '0' || word[1] > '9');
}

std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (const auto word : words) text += (text.empty() ? "" : ", ") + std::string(word);
  return text;
}

// The command's words read as its options and arguments before CLI11 reads
// them, so that a mistake is named in circscan's words: an unknown option,
// one without its value or given twice, an argument too many, a required
// option missing. Help, asked for anywhere, is left to CLI11.
std::optional<std::string> ArgumentProblem(int argc, char** argv) {
  const std::string_view command = argv[1];
  const CommandOptions* options = nullptr;
  for (const CommandOptions& candidate : AllOptions()) {
    if (command == candidate.command) options = &candidate;
  }
  if (options == nullptr) return std::nullopt;
  for (int i = 2; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      return std::nullopt;
    }
  }
  const auto has = [](const std::vector<std::string_view>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  const std::string name(command);
  std::vector<std::pair<std::string_view, std::string>> given;  // options with values
  std::vector<std::string_view> arguments;
  bool onlyArguments = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (onlyArguments || !LooksLikeOption(word)) {
      if (arguments.size() == options->arguments) {
        const std::string extra = "'" + ShownValue(word) + "'";
        if (options->arguments == 0) {
          return name + " takes options only, not " + extra +
                 " (a value follows its option, like --n 5..200)";
        }
        return name + " takes N and the generators, not also " + extra +
               " (quote the generators: " + name + " 37 \"1 5 11\")";
      }
      arguments.push_back(word);
      continue;
    }
    if (word == "--") {
      onlyArguments = true;
      continue;
    }
    const auto equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string_view::npos;
    const std::string_view option = word.substr(0, equals);
    const bool takesValue = has(options->values, option);
    if (!takesValue && !has(options->flags, option)) {
      std::string hint;
      const std::string doubled = "-" + std::string(option);
      if (option.rfind("--", 0) != 0 &&
          (has(options->values, doubled) || has(options->flags, doubled))) {
        hint = " (did you mean " + doubled + "?)";
      }
      return "'" + ShownValue(option) + "' is not an option of " + name + hint +
             "; its options are " + Joined(options->values) +
             (options->flags.empty() ? "" : ", " + Joined(options->flags));
    }
    if (!takesValue) {
      if (equals != std::string_view::npos) return std::string(option) + " takes no value";
      continue;
    }
    std::string value;
    if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < argc && !LooksLikeOption(argv[i + 1])) {
      value = argv[++i];
    } else {
      return std::string(option) + " is given without a value";
    }
    for (const auto& [earlier, earlierValue] : given) {
      if (earlier == option) {
        return std::string(option) + " is given twice ('" + ShownValue(earlierValue) + "', then '" +
               ShownValue(value) + "')";
      }
    }
    given.emplace_back(option, value);
  }
  if (options->arguments == 2 && arguments.size() < 2) {
    return name + " needs N and the generators, like " + name + " 37 \"1 5 11\"";
  }
  if (options->arguments == SIZE_MAX && arguments.empty()) {
    return "merge needs the JSON outputs of the shards";
  }
  for (const std::string_view option : options->required) {
    const bool found = std::any_of(given.begin(), given.end(),
                                   [&](const auto& entry) { return entry.first == option; });
    if (!found) {
      return name + " needs " + std::string(option) +
             (option == "--k"   ? " K"
              : option == "--n" ? " A..B, like --n 5..200"
                                : " A..B, like --diameter 2..6");
    }
  }
  return std::nullopt;
}

int Main(int argc, char** argv) {
  CLI::App app{
      "Finds the circulant graphs with the smallest diameter or average distance, and\n"
      "the largest circulants of a given degree and diameter, exactly.",
      "circscan"};
  app.set_version_flag("--version", std::string("circscan ") + CIRCSCAN_VERSION);
  app.require_subcommand(1, 1);
  app.footer(
      "Examples:\n"
      "  circscan best --n 5..200 --k 2\n"
      "  circscan largest --k 3 --diameter 2..6 --format csv\n"
      "  circscan largest --degree 7 --diameter 2..4\n"
      "  circscan analyze 37 \"1 5 11\"\n"
      "  circscan routes 37 \"1 5 11\" --format csv\n"
      "  circscan best --n 5..200 --k 3 --shard 2/8 --format json > part2.json\n"
      "  circscan merge part*.json\n"
      "N runs from 3 to 1000000 (analyze and routes: 2 to 1000000). Long runs should use\n"
      "--checkpoint FILE.\n"
      "Run 'circscan COMMAND --help' for a command's options. Wrong input exits with status 2.\n");
  Options o;
  // The values are checked by circscan itself, with its own words.
  const auto addFormat = [&](CLI::App* sub) {
    sub->add_option("--format", o.format, "table (default), csv or json");
  };
  const auto addThreads = [&](CLI::App* sub) {
    sub->add_option("--threads", o.threads, "worker threads, 1 to 4096 (default: all cores)");
  };

  const auto addCheckpoint = [&](CLI::App* sub) {
    sub->add_option("--checkpoint", o.checkpoint,
                    "keep finished work in FILE; the same command continues from it");
  };

  CLI::App* best = app.add_subcommand(
      "best", "for each N of a range, the set of k generators with the smallest D or AveD");
  best->add_option("--n", o.n, "range of vertex counts, like 5..200 (3 to 1000000)")->required();
  best->add_option("--k", o.k, "number of generators (at most N/2)")->required();
  best->add_option("--by", o.by, "diameter (smallest D, then AveD; default) or average");
  addFormat(best);
  addThreads(best);
  best->add_flag("--ring", o.ring, "only ring circulants: sets holding generator 1");
  best->add_flag("--all", o.all,
                 "every optimal set, one row each in lexicographic order (optimal_sets rows)");
  best->add_option("--shard", o.shard, "run part I of M of the search (JSON for merge)");
  addCheckpoint(best);
  best->footer(
      "Example: circscan best --n 5..40 --k 2 --by average --format csv\n"
      "         circscan best --n 40 --k 3 --ring --all\n");

  CLI::App* largest =
      app.add_subcommand("largest", "for each diameter d, the largest N of a degree with D <= d");
  CLI::Option* largestK =
      largest->add_option("--k", o.k, "number of generators: degree at most 2K");
  CLI::Option* largestDegree = largest->add_option(
      "--degree", o.degree,
      "degree D >= 2: even is --k D/2; odd is N even, N/2 and (D-1)/2 generators below it");
  largest->add_option("--diameter", o.diameter, "range of diameters, like 2..6")->required();
  largest->add_flag("--ring", o.ring, "only ring circulants: sets holding generator 1");
  addFormat(largest);
  addThreads(largest);
  largest->add_option("--shard", o.shard, "run part I of M of the search (JSON for merge)");
  addCheckpoint(largest);
  largest->footer(
      "Example: circscan largest --k 3 --diameter 2..6\n"
      "         circscan largest --degree 5 --diameter 2..6\n");

  CLI::App* analyze =
      app.add_subcommand("analyze", "exact distances from vertex 0, D and AveD of one circulant");
  analyze->add_option("N", o.vertexCount, "number of vertices (2 to 1000000)")->required();
  analyze->add_option("GENERATORS", o.generators, "generators, like \"1 5 11\"")->required();
  addFormat(analyze);
  analyze->footer("Example: circscan analyze 37 \"1 5 11\"\n");

  CLI::App* routes = app.add_subcommand(
      "routes", "a shortest route from vertex 0 to every vertex: steps along each generator");
  routes->add_option("N", o.vertexCount, "number of vertices (2 to 1000000)")->required();
  routes->add_option("GENERATORS", o.generators, "generators, like \"1 5 11\"")->required();
  addFormat(routes);
  routes->footer(
      "Generators are read as analyze reads them; the step columns follow them as analyze\n"
      "prints them (folded into 1..N/2, ascending, without repeats). Of the shortest routes\n"
      "the one with the most steps of +s1, then -s1, then +s2, -s2, ...: read in generator\n"
      "order, a route without its last step is the route of the vertex before.\n"
      "Example: circscan routes 37 \"1 5 11\" --format csv\n");

  CLI::App* merge =
      app.add_subcommand("merge", "combine the JSON outputs of --shard runs into one result");
  merge->add_option("FILES", o.files, "the outputs of all the shards of one search")->required();
  merge->add_option("--verify", o.verify,
                    "search K randomly drawn units of each part again (an N of best, a diameter "
                    "of largest; all of them when K is at least their number) and refuse any "
                    "difference");
  addFormat(merge);
  merge->footer(
      "Every part must hold a line for each unit it searches, and every row's set is searched\n"
      "again; --verify also catches a row that is its set's but not the part's best.\n"
      "Example: circscan merge part*.json --format csv\n"
      "         circscan merge part*.json --verify 3\n");

  const CLI::App* subs[] = {best, largest, analyze, routes, merge};
  const auto usageOf = [&]() -> const char* {
    for (std::size_t i = 0; i < std::size(subs); ++i) {
      if (argc > 1 && subs[i]->get_name() == argv[1]) return kUsage[i];
    }
    return kGeneralUsage;
  };
  if (const auto problem = CommandProblem(argc, argv)) return Fail(*problem, kGeneralUsage);
  if (const auto problem = ArgumentProblem(argc, argv)) return Fail(*problem, usageOf());
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return Flushed(app.exit(e));
  } catch (const CLI::CallForAllHelp& e) {
    return Flushed(app.exit(e));
  } catch (const CLI::CallForVersion& e) {
    return Flushed(app.exit(e));
  } catch (const CLI::ParseError&) {
    // ArgumentProblem names every mistake it knows; CLI11's own words are not shown.
    return Fail(std::string(argc > 1 ? argv[1] : "circscan") +
                    ": these arguments cannot be read; see circscan " + (argc > 1 ? argv[1] : "") +
                    " --help",
                usageOf());
  }
  o.checkpointGiven = best->get_option("--checkpoint")->count() > 0 ||
                      largest->get_option("--checkpoint")->count() > 0;
  o.kGiven = largestK->count() > 0;
  o.degreeGiven = largestDegree->count() > 0;
  Printout out;
  try {
    if (best->parsed()) out = RunBest(o);
    if (largest->parsed()) out = RunLargest(o);
    if (analyze->parsed()) out = RunAnalyze(o);
    if (routes->parsed()) out = RunRoutes(o);
    if (merge->parsed()) out = RunMerge(o);
  } catch (const UsageError& e) {
    return Fail(e.message, usageOf());
  } catch (const CheckpointRefused& e) {
    return Fail(e.message, usageOf());
  } catch (const RunRefused& e) {
    std::cerr << "circscan: " << e.message << '\n';
    return 2;
  } catch (const OutputClosed&) {
    EndAsClosedPipe();
  } catch (const CheckpointUnwritable& e) {
    std::cerr << "circscan: " << e.message << '\n';
    return 1;
  } catch (const Interrupted& e) {
    if (!e.checkpoint.empty()) {
      std::cerr << "circscan: stopped; " << e.checkpoint
                << " keeps the finished work, and the same command continues it\n";
    }
    return 128 + e.signal;
  }
  if (out.stream) {
    out.stream();
  } else {
    WriteOut(out.text);
  }
  return Flushed(0);
}

}  // namespace
}  // namespace circscan

// The last guard: a search that finds less memory than it was checked for
// (another process took it, or a limit the check could not see) ends with
// one line, not an abort.
int main(int argc, char** argv) {
  // A closed output is seen as EPIPE, so the search can stop and sync first.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return circscan::Main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs(
        "circscan: out of memory: the search needs more than this machine gave it; try fewer "
        "--threads, a smaller range or a larger machine\n",
        stderr);
    return 1;
  } catch (const std::exception& e) {  // no thread could be started, say
    std::fprintf(stderr, "circscan: %s\n", e.what());
    return 1;
  }
}
