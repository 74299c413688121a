/*
 * Writes, reads and merges the shard files of a sharded search. RenderShard emits a header, one
 * line per unit of the part and a trailer holding the line count and the SHA-256 of everything
 * above it. ReadShardFile checks that layout line by line while feeding a running digest, then
 * requires every unit and searches each row's set again. ShardMerge takes the files through Add,
 * which requires one search and distinct part indexes; Finish, called once, checks that every part
 * is present, optionally searches sampled units again, and merges the rows.
 */
#include "shard_file.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <type_traits>
#include <utility>

#include "checkpoint.h"
#include "json_rows.h"
#include "line_reader.h"
#include "row_check.h"
#include "search.h"
#include "sha256.h"

namespace circscan {
namespace {

std::string RenderShard(const SearchPart& part, const std::vector<BestRow>& bestRows,
                        const std::vector<LargestRow>& largestRows) {
  // The header is in out, so the trailer's digest covers it as well as every unit line.
  std::string out = PartHeaderJson("circscan_shard", part) + '\n';
  std::uint64_t lines = 0;
  std::map<std::int32_t, const BestRow*> best;
  std::map<std::int32_t, const LargestRow*> largest;
  // Rows are keyed by unit: of two rows for one unit the later wins, and a row whose unit the part
  // does not visit is left out of the file.
  for (const BestRow& row : bestRows) best[row.n] = &row;
  for (const LargestRow& row : largestRows) largest[row.diameter] = &row;
  // Every unit of the part has its line, so that a removed row is missed.
  ForEachPartUnit(part, [&](std::int32_t unit) {
    if (part.best) {
      const auto row = best.find(unit);
      out += row != best.end() ? BestRowJson(*row->second) : EmptyBestUnitJson(unit);
    } else {
      const auto row = largest.find(unit);
      out += row != largest.end() ? LargestRowJson(*row->second)
                                  : EmptyLargestUnitJson(unit, LargestLastCount(part, unit));
    }
    out += '\n';
    ++lines;
    return true;
  });
  // The digest is taken before the trailer is appended, over the header and unit lines each with
  // its newline, the same bytes ReadShardFile adds to its Sha256.
  return out + TrailerJson({lines, Sha256Hex(out)}) + '\n';
}

// The lines of a part between its header and its trailer: rows with the
// line each came from, and the units without a set.
struct RowsRead {
  std::vector<BestRow> best;
  std::vector<LargestRow> largest;
  // Parallel to best or largest, whichever this part fills; empty units get no entry.
  std::vector<std::size_t> lines;            // of the rows
  std::vector<std::int32_t> empty;           // units without a set
  // Holds empty units too, so it both rejects a second line for a unit and tells MissingUnit which
  // units were seen.
  std::map<std::int32_t, std::size_t> keys;  // N for best, d for largest: the line of each
  std::size_t units = 0;
};

std::string UnitName(const SearchPart& part, std::int32_t unit) {
  return (part.best ? "N = " : "diameter ") + std::to_string(unit);
}

std::string PartName(const SearchPart& part) {
  return "part " + std::to_string(part.shard.index) + "/" + std::to_string(part.shard.count);
}

std::string SetText(const std::vector<std::int32_t>& set) {
  std::string text = "{";
  for (std::size_t i = 0; i < set.size(); ++i) {
    text += (i > 0 ? " " : "") + std::to_string(set[i]);
  }
  return text + "}";
}

// What a row says, for a message comparing it with the row searched again.
std::string DescribeRow(const BestRow& row) {
  // Verify compares these strings for equality, so every figure that must match a fresh search has
  // to appear in the text.
  std::string text = SetText(row.generators) + " with D = " + std::to_string(row.diameter) +
                     ", distance sum " + std::to_string(row.sum) + " and " +
                     std::to_string(row.optimalSets) + " optimal sets";
  if (!row.classes.empty()) {
    text += " in " + std::to_string(row.classes.size()) + " classes";
    std::string classes;
    for (const auto& set : row.classes) classes += SetText(set);
    // The classes are folded into the first 12 hex digits of the SHA-256 of their text, keeping
    // the message short while a change in any class still changes it.
    text += " (classes digest " + Sha256Hex(classes).substr(0, 12) + ")";
  }
  return text;
}

// Only N and the set: these are all that Verify compares for largest.
std::string DescribeRow(const LargestRow& row) {
  return "N = " + std::to_string(row.n) + " with " + SetText(row.generators);
}

// What tells the search of one part from that of another, as options.
std::string SearchDifference(const SearchPart& part, const SearchPart& first,
                             const std::string& firstName) {
  if (part.best != first.best) {
    // When one search is best and the other largest, options cannot be paired, so both whole
    // searches are described instead, with shards cleared.
    SearchPart whole = part;
    SearchPart firstWhole = first;
    whole.shard = firstWhole.shard = {};
    return DescribePart(whole) + " where " + firstName + " has " + DescribePart(firstWhole);
  }
  const auto range = [](const SearchPart& p) {
    return std::string(p.best ? "--n " : "--diameter ") + std::to_string(p.from) + ".." +
           std::to_string(p.to);
  };
  const auto k = [](const SearchPart& p) {
    // A half-turn part shows its degree: k = 3 gives --degree 7.
    return p.halfTurn ? "--degree " + std::to_string(2 * p.k + 1) : "--k " + std::to_string(p.k);
  };
  const auto flag = [](bool on, const char* name) {
    return (on ? std::string() : std::string("no ")) + name;
  };
  std::vector<std::pair<std::string, std::string>> differences;
  // Each differing option becomes a pair, this file's text and the first file's, joined below into
  // two comma lists.
  if (range(part) != range(first)) differences.emplace_back(range(part), range(first));
  if (part.k != first.k || part.halfTurn != first.halfTurn) {
    differences.emplace_back(k(part), k(first));
  }
  if (part.by != first.by) {
    differences.emplace_back(part.by == By::kAverage ? "--by average" : "--by diameter",
                             first.by == By::kAverage ? "--by average" : "--by diameter");
  }
  if (part.ring != first.ring) {
    differences.emplace_back(flag(part.ring, "--ring"), flag(first.ring, "--ring"));
  }
  if (part.all != first.all) {
    differences.emplace_back(flag(part.all, "--all"), flag(first.all, "--all"));
  }
  // Only the count is compared, since Add sets both indexes to 1 before the searches get here.
  if (part.shard.count != first.shard.count) {
    differences.emplace_back(std::to_string(part.shard.count) + " parts",
                             std::to_string(first.shard.count) + " parts");
  }
  std::string mine;
  std::string theirs;
  for (const auto& [a, b] : differences) {
    mine += (mine.empty() ? "" : ", ") + a;
    theirs += (theirs.empty() ? "" : ", ") + b;
  }
  return mine + " where " + firstName + " has " + theirs;
}

// Reads a line between header and trailer: a row, or a unit without a set
// (`empty`). Empty when the line is one of the part's units; `key` is then
// the unit.
std::string ReadUnit(const std::string& line, const SearchPart& part, std::int32_t& key,
                     std::optional<BestRow>& best, std::optional<LargestRow>& largest,
                     bool& empty) {
  // Rows name their generators; the lines of units without a set do not.
  empty = line.find("\"generators\"") == std::string::npos;
  // Best: an empty line gives only N, which must lie in the range with room for k generators; a
  // row is read against the part and checked the same way.
  if (part.best) {
    if (empty) {
      const auto n = ReadEmptyBestUnit(line);
      if (!n) return "not a row of this search";
      if (!HoldsBestN(part, *n)) return "N = " + std::to_string(*n) + " has no row here";
      key = *n;
      return {};
    }
    best = ReadBestRow(line, part);
    if (!best) return "not a row of this search";
    if (!HoldsBestN(part, best->n)) return "N = " + std::to_string(best->n) + " has no row here";
    key = best->n;
    return {};
  }
  if (empty) {
    const auto unit = ReadEmptyLargestUnit(line);
    if (!unit) return "not a row of this search";
    const auto [d, n] = *unit;
    // An empty largest line must name a diameter this part searches at all, and carry exactly
    // LargestLastCount, the bottom of the part's vertex counts for d.
    if (d < part.from || d > part.to || LargestUnitCount(part, d) == 0) {
      return "diameter " + std::to_string(d) + " is not searched by " + PartName(part);
    }
    if (n != LargestLastCount(part, d)) {
      return "N = " + std::to_string(n) + " is not the last vertex count " + PartName(part) +
             " searches for diameter " + std::to_string(d);
    }
    key = d;
    return {};
  }
  largest = ReadLargestRow(line, part);
  if (!largest) return "not a row of this search";
  // A row's N must sit on this part's progression of vertex counts for its diameter, not merely at
  // or below the bound.
  if (!HoldsLargestN(part, largest->diameter, largest->n)) {
    return "N = " + std::to_string(largest->n) + " is not searched by " + PartName(part);
  }
  key = largest->diameter;
  return {};
}

// Empty when the line is a unit of the part that has not been seen yet.
std::string AddRow(const std::string& line, const SearchPart& part, std::size_t number,
                   RowsRead& rows) {
  std::int32_t key = 0;
  std::optional<BestRow> best;
  std::optional<LargestRow> largest;
  bool empty = false;
  std::string problem = ReadUnit(line, part, key, best, largest, empty);
  if (!problem.empty()) return problem;
  // The unit is claimed whether the line is a row or empty, so a row and an empty line for one
  // unit also collide.
  if (!rows.keys.emplace(key, number).second) {
    return std::string("a second line for ") + UnitName(part, key);
  }
  ++rows.units;
  if (empty) {
    rows.empty.push_back(key);
    return {};
  }
  if (best) rows.best.push_back(std::move(*best));
  if (largest) rows.largest.push_back(std::move(*largest));
  // Line numbers are kept only for rows, matching best or largest index for index, for
  // RecomputeRows messages.
  rows.lines.push_back(number);
  return {};
}

// Empty when every unit of the part has its line.
std::string MissingUnit(const RowsRead& rows, const SearchPart& part) {
  std::string problem;
  // Stops at the first unit, in ascending order, that has no line, so only that one is reported.
  ForEachPartUnit(part, [&](std::int32_t unit) {
    if (rows.keys.count(unit) != 0) return true;
    problem = PartName(part) + " has no line for " + UnitName(part, unit) +
              ", which it searches: a row was removed, or the part was written by a "
              "circscan that did not yet list the units without a set (run it again)";
    return false;
  });
  return problem;
}

std::string CheckTrailer(const Trailer& trailer, const RowsRead& rows, const Sha256& digest) {
  // units counts empty lines too, so the trailer's number equals all lines between header and
  // trailer.
  if (trailer.rows != rows.units) {
    return "the trailer counts " + std::to_string(trailer.rows) + " rows, the file holds " +
           std::to_string(rows.units);
  }
  // digest has by now absorbed the header and every line before the trailer.
  if (trailer.sha256 != digest.Hex()) {
    return "the lines above do not match the trailer's SHA-256 digest: the file was changed";
  }
  return {};
}

// One search per row, only once the file is known to be whole.
std::string RecomputeRows(const RowsRead& rows, const SearchPart& part, const std::string& name) {
  for (std::size_t i = 0; i < rows.lines.size(); ++i) {
    // rows.best is empty for largest parts; for a best part with no rows, lines is empty and the
    // loop does not run.
    const std::string problem = rows.best.empty() ? RecomputedProblem(rows.largest[i])
                                                  : RecomputedProblem(rows.best[i], part.ring);
    if (!problem.empty()) return name + ':' + std::to_string(rows.lines[i]) + ": " + problem;
  }
  return {};
}

}  // namespace

// Example: k = 10 allows 256 + 80 = 336 bytes.
std::size_t RowLineCap(std::int32_t k) { return 256 + 8 * static_cast<std::size_t>(k); }
std::size_t RowLineCap(const SearchPart& part) {
  // A half-turn set holds n/2 besides its k generators, hence room for k + 1.
  return part.all ? kClassesLineCap : RowLineCap(part.halfTurn ? part.k + 1 : part.k);
}

std::optional<ShardFile> ReadShardFile(std::istream& in, const std::string& name,
                                       std::string* error) {
  LineReader reader(in);
  const auto fail = [&](const std::string& message) {
    // reader.number() is the line just read, so messages point at the offending line.
    if (error != nullptr) *error = name + ':' + std::to_string(reader.number()) + ": " + message;
    return std::nullopt;
  };
  std::string line;
  const LineStatus first = reader.Next(kHeaderLineCap, line);
  if (first == LineStatus::kEnd) {
    if (error != nullptr) *error = name + ": empty, not the output of a shard";
    return std::nullopt;
  }
  // A first line too long for kHeaderLineCap is not parsed and falls through to the same refusal
  // as a foreign header.
  const auto part =
      first == LineStatus::kLine ? ReadPartHeader("circscan_shard", line) : std::nullopt;
  if (!part)
    return fail("not the output of a shard (run the search with --shard I/M --format json)");
  Sha256 digest;
  // The header is hashed with its newline, as RenderShard wrote it.
  digest.Add(line + '\n');
  RowsRead rows;
  for (;;) {
    // Each line is capped by the longest row this search can have, taken from the header just
    // read.
    const LineStatus status = reader.Next(RowLineCap(*part), line);
    if (status == LineStatus::kEnd) {
      return fail("the file ends without its trailer: cut short, or its run has not finished");
    }
    if (status != LineStatus::kLine) return fail("a line longer than any row of this search");
    // A last line without its newline means the writer stopped mid-line, even when the text
    // parses.
    if (!reader.lastEndedWithNewline()) return fail("the file ends in the middle of a line");
    // The trailer is recognized before AddRow and is not hashed, since its digest covers only the
    // lines above it.
    if (const auto trailer = ReadTrailer(line)) {
      const std::string problem = CheckTrailer(*trailer, rows, digest);
      if (!problem.empty()) return fail(problem);
      break;
    }
    const std::string problem = AddRow(line, *part, reader.number(), rows);
    if (!problem.empty()) return fail(problem);
    digest.Add(line + '\n');
  }
  // Any further line, even an overlong one, is refused; only a clean end passes.
  if (reader.Next(kHeaderLineCap, line) != LineStatus::kEnd) {
    return fail("more after the trailer, which ends a shard file");
  }
  // The completeness check is cheap and runs before the row searches; its message has no line
  // number, since the problem is an absent line.
  if (const std::string missing = MissingUnit(rows, *part); !missing.empty()) {
    if (error != nullptr) *error = name + ": " + missing;
    return std::nullopt;
  }
  const std::string problem = RecomputeRows(rows, *part, name);
  if (!problem.empty()) {
    if (error != nullptr) *error = problem;
    return std::nullopt;
  }
  return ShardFile{*part, std::move(rows.best), std::move(rows.largest), std::move(rows.empty),
                   std::move(rows.keys)};
}

bool ShardMerge::Add(std::istream& in, const std::string& name, std::string* error) {
  // The file is read and every row searched again before its search is compared with the first
  // file's.
  auto file = ReadShardFile(in, name, error);
  if (!file) return false;
  // ":1:" points these messages at the header, where search and part are named.
  const auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = name + ":1: " + message;
    return false;
  };
  SearchPart search = file->part;
  // Index set to 1 so that parts of one search compare equal under SearchPart's defaulted ==,
  // which also compares shard.
  search.shard.index = 1;
  if (!search_) {
    search_ = search;
    firstName_ = name;
  } else if (search != *search_) {
    return fail("a shard of a different search than " + firstName_ + ": " +
                SearchDifference(search, *search_, firstName_));
  }
  // seen_ holds the files' own indexes; a repeat is refused so no part is merged twice.
  if (!seen_.insert(file->part.shard.index).second) {
    return fail("shard " + std::to_string(file->part.shard.index) + "/" +
                std::to_string(search.shard.count) + " is given twice");
  }
  parts_.push_back({name, std::move(*file)});
  return true;
}

std::string ShardMerge::Verify(const Part& kept, std::uint64_t seed) {
  const ShardFile& file = kept.file;
  std::vector<std::int32_t> units;
  // A map's keys come in ascending order, and empty units are candidates as well as rows.
  for (const auto& [unit, line] : file.line) units.push_back(unit);
  if (verify_.units < units.size()) {
    std::vector<std::int32_t> drawn;
    std::mt19937_64 random(seed);
    // std::sample over vector iterators keeps the source order, so the drawn units stay ascending
    // and the run grouping below still works.
    std::sample(units.begin(), units.end(), std::back_inserter(drawn),
                static_cast<std::size_t>(verify_.units), random);
    units = std::move(drawn);
  }
  verified_ += units.size();
  const SearchPart& part = file.part;
  // Runs of consecutive units are searched as one range.
  for (std::size_t first = 0; first < units.size();) {
    std::size_t last = first;
    while (last + 1 < units.size() && units[last + 1] == units[last] + 1) ++last;
    std::map<std::int32_t, std::string> found;
    std::map<std::int32_t, std::string> said;
    if (part.best) {
      // The query keeps the part's options and shard; only its range is narrowed to the run.
      BestQuery query = BestQueryOf(part);
      query.nFrom = units[first];
      query.nTo = units[last];
      for (const BestRow& row : FindBest(query)) found[row.n] = DescribeRow(row);
      for (const BestRow& row : file.bestRows) said[row.n] = DescribeRow(row);
    } else {
      LargestQuery query = LargestQueryOf(part);
      query.dFrom = units[first];
      query.dTo = units[last];
      for (const LargestRow& row : FindLargest(query)) found[row.diameter] = DescribeRow(row);
      for (const LargestRow& row : file.largestRows) said[row.diameter] = DescribeRow(row);
    }
    for (std::size_t i = first; i <= last; ++i) {
      const std::int32_t unit = units[i];
      const auto inFile = said.find(unit);
      const auto inSearch = found.find(unit);
      // A unit absent from either side reads "no set", so a unit the file calls empty matches only
      // when the search finds none.
      const std::string fileSays = inFile == said.end() ? "no set" : inFile->second;
      const std::string searchSays = inSearch == found.end() ? "no set" : inSearch->second;
      if (fileSays == searchSays) continue;
      return kept.name + ":" + std::to_string(file.line.at(unit)) + ": " + UnitName(part, unit) +
             " searched again (--verify): " + PartName(part) + " has " + searchSays +
             ", the file says " + fileSays;
    }
    first = last + 1;
  }
  return {};
}

std::optional<MergedRows> ShardMerge::Finish(std::string* error) {
  const auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = message;
    return std::nullopt;
  };
  if (!search_) return fail("merge needs the JSON outputs of the shards");
  const std::int32_t count = search_->shard.count;
  // Parts are numbered 1..count; those never added are gathered and reported as ranges.
  if (static_cast<std::int32_t>(seen_.size()) != count) {
    std::set<std::int32_t> missing;
    for (std::int32_t i = 1; i <= count; ++i) {
      if (seen_.count(i) == 0) missing.insert(i);
    }
    return fail("shards missing: " + NumberRanges(missing) + " of " + std::to_string(count) +
                "; the merge of an incomplete search would be wrong");
  }
  if (verify_.units > 0) {
    std::uint64_t seed = verify_.seed.value_or(0);
    if (!verify_.seed) {
      std::random_device device;
      // Two draws of the device are combined into one 64-bit seed.
      seed = (std::uint64_t{device()} << 32) ^ device();
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      // Each part gets seed + i, so parts draw different samples while a given seed repeats the
      // same draws.
      const std::string problem = Verify(parts_[i], seed + i);
      if (!problem.empty()) return fail(problem);
    }
  }
  MergedRows merged;
  merged.best = search_->best;
  merged.part = *search_;
  merged.part.shard = {};
  if (merged.best) {
    std::vector<std::vector<BestRow>> rows;
    for (Part& part : parts_) rows.push_back(std::move(part.file.bestRows));
    merged.bestRows = MergeBest(rows);
    // Each class belongs to one part; one given by two would be counted twice.
    for (const BestRow& row : merged.bestRows) {
      // adjacent_find catches a repeated class only where its two copies sit next to each other in
      // row.classes.
      if (std::adjacent_find(row.classes.begin(), row.classes.end()) != row.classes.end()) {
        return fail("N = " + std::to_string(row.n) + ": a class is listed by two parts");
      }
    }
  } else {
    std::vector<std::vector<LargestRow>> rows;
    for (Part& part : parts_) rows.push_back(std::move(part.file.largestRows));
    merged.largestRows = MergeLargest(rows);
  }
  // The rows were moved out above, so parts_ is emptied rather than left holding moved-from
  // vectors.
  parts_.clear();
  return merged;
}

std::string NumberRanges(const std::set<std::int32_t>& numbers, std::size_t ranges) {
  std::string text;
  std::size_t shown = 0;
  // left counts numbers, not ranges, so the tail says how many numbers went unshown.
  std::size_t left = numbers.size();
  for (auto it = numbers.begin(); it != numbers.end();) {
    auto end = it;
    std::int32_t last = *it;
    std::size_t size = 1;
    while (std::next(end) != numbers.end() && *std::next(end) == last + 1) {
      ++end;
      ++last;
      ++size;
    }
    // Checked only when another run remains, so exactly `ranges` runs print with no tail.
    if (shown == ranges) {
      return text + " and " + std::to_string(left) + " more";
    }
    text += (text.empty() ? "" : ", ") + std::to_string(*it);
    // A run of two prints as "5, 6", a longer one as "1..3": {1, 2, 3, 5, 6, 8} gives "1..3, 5, 6,
    // 8", and with ranges = 1, "1..3 and 3 more".
    if (last != *it) text += (last == *it + 1 ? ", " : "..") + std::to_string(last);
    ++shown;
    left -= size;
    it = std::next(end);
  }
  return text;
}

std::string RenderBestShard(const BestQuery& query, const std::vector<BestRow>& rows) {
  return RenderShard(PartOf(query), rows, {});
}

std::string RenderLargestShard(const LargestQuery& query, const std::vector<LargestRow>& rows) {
  return RenderShard(PartOf(query), {}, rows);
}

std::optional<MergedRows> MergeShards(const std::vector<NamedText>& files, std::string* error) {
  // Without a MergeVerify, no unit is searched again.
  return MergeShards(files, {}, error);
}

std::optional<MergedRows> MergeShards(const std::vector<NamedText>& files, MergeVerify verify,
                                      std::string* error) {
  ShardMerge merge(verify);
  for (const NamedText& file : files) {
    std::istringstream in(file.text);
    // Each text is read as a stream; the first file that Add refuses ends the merge with its
    // error.
    if (!merge.Add(in, file.name, error)) return std::nullopt;
  }
  return merge.Finish(error);
}

}  // namespace circscan
