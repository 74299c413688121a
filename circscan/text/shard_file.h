// The file a --shard run writes: a header naming the search and the part,
// a line for every unit of work of the part (its row, or the unit alone
// when the part has no set for it: {"n":N} for best, {"diameter":d,"n":N}
// for largest, N the last vertex count searched), and a trailer with the
// number of those lines and the SHA-256 of every line above it. The trailer
// is written only with a finished part, so a file cut short, still being
// written or edited is refused when read.
//
// What each check catches. The digest: accidents, a file cut short, lines
// edited without writing the digest again. The list of units, which the
// header's search and part fix: a row removed, even with a new digest. The
// search of every row's set: a row whose figures are not its set's. Only a
// search of the unit again (`MergeVerify`) catches a row that is its set's
// but not the best of the part, or a unit said to have no set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "report.h"
#include "search_part.h"

namespace circscan {

// The longest header circscan writes is far below this.
inline constexpr std::size_t kHeaderLineCap = 4096;
// A row holds k generators of at most seven digits each, and a few numbers.
std::size_t RowLineCap(std::int32_t k);
// An --all part's row also lists the smallest member of every optimal class.
inline constexpr std::size_t kClassesLineCap = std::size_t{8} << 20;
std::size_t RowLineCap(const SearchPart& part);

struct ShardFile {
  SearchPart part;
  std::vector<BestRow> bestRows;
  std::vector<LargestRow> largestRows;
  std::vector<std::int32_t> empty;           // the units without a set
  std::map<std::int32_t, std::size_t> line;  // of each unit
};

// Reads one shard file as a stream. On bad input `error` names the file and
// the line and says what is wrong.
std::optional<ShardFile> ReadShardFile(std::istream& in, const std::string& name,
                                       std::string* error);

// How many units of each part a merge searches again: an N of best, a
// diameter of largest over the part's vertex counts; all of them when
// `units` is at least their number. They are drawn at random, from
// std::random_device unless a seed is given (for tests).
struct MergeVerify {
  std::uint64_t units = 0;
  std::optional<std::uint64_t> seed;
};

// The shard files of one search, read one at a time.
class ShardMerge {
 public:
  explicit ShardMerge(MergeVerify verify = {}) : verify_(verify) {}
  bool Add(std::istream& in, const std::string& name, std::string* error);
  // Once, after the last Add: checks that every part is there, searches the
  // units drawn for verification again, and merges.
  std::optional<MergedRows> Finish(std::string* error);
  // The units searched again by Finish.
  std::uint64_t verified() const { return verified_; }

 private:
  struct Part {
    std::string name;
    ShardFile file;
  };
  std::string Verify(const Part& part, std::uint64_t seed);

  MergeVerify verify_;
  std::uint64_t verified_ = 0;
  std::optional<SearchPart> search_;  // of the first file
  std::string firstName_;
  std::set<std::int32_t> seen_;
  std::vector<Part> parts_;
};

// MergeShards with units searched again.
std::optional<MergedRows> MergeShards(const std::vector<NamedText>& files, MergeVerify verify,
                                      std::string* error);

// "2..5, 7, 9..1000000" for messages, at most `ranges` ranges and then how
// many numbers more.
std::string NumberRanges(const std::set<std::int32_t>& numbers, std::size_t ranges = 8);

}  // namespace circscan
