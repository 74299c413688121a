// The value checks of circscan's questions, shared by the command line and the
// Python module, so that both refuse the same values with the same words. Each
// returns the checked value or the message to show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "query.h"

namespace circscan {

struct QueryError {
  std::string message;
};

template <typename T>
using Checked = std::variant<T, QueryError>;

// A range as the user gave it: its bounds and how it was written, which the
// messages quote.
struct RangeInput {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::string text;
};

Checked<std::pair<std::int32_t, std::int32_t>> CheckRange(std::string_view option,
                                                          const RangeInput& range, std::int64_t low,
                                                          std::int64_t high);

// The whole search, in one part; the caller sets the shard.
Checked<BestQuery> CheckBest(const RangeInput& n, std::int64_t k, By by);
Checked<LargestQuery> CheckLargest(std::int64_t k, const RangeInput& diameter);
// By degree: an even one is k = degree / 2, an odd one k = (degree - 1) / 2
// with the half turn.
Checked<LargestQuery> CheckLargestDegree(std::int64_t degree, const RangeInput& diameter);

// N of `analyze`.
Checked<std::int32_t> CheckVertexCount(std::int64_t n);

// Generators as whole numbers; `text` is how they were written.
Checked<std::vector<std::int32_t>> CheckGenerators(const std::vector<std::int64_t>& values,
                                                   std::string_view text);
std::string GeneratorListMessage(std::string_view text);

// --threads, from 1 to kMaxThreads.
inline constexpr std::int64_t kMaxThreads = 4096;
Checked<std::int32_t> CheckThreads(std::int64_t threads);
// --by: "diameter" or "average".
Checked<By> CheckBy(std::string_view text);

// A value as messages quote it: control characters (and bytes that are not
// UTF-8) escaped as \n, \t, \r or \xHH, and a value longer than `limit`
// characters cut to its first `limit` and "…", so that a message is one
// line of reasonable length whatever was typed.
std::string ShownValue(std::string_view text, std::size_t limit = 40);
// A file name as messages quote it: escaped as ShownValue does, and a name
// longer than 160 characters shown as its first 40, "…" and its last 100.
std::string ShownName(std::string_view text);

}  // namespace circscan
