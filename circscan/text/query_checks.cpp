/*
 * Checks each query option and turns it into a query struct, or into a message that quotes what
 * the user typed. Every check returns a Checked variant: the value or struct narrowed to 32 bits
 * on success, or a QueryError holding the text to show. Range options go through CheckRange first,
 * so its message comes before any later check. Generator lists arrive both parsed and as typed
 * text, and GeneratorListMessage rereads the text to tell an out-of-range token from a malformed
 * list. Quoted text passes through ShownValue or ShownName, which escape control characters and
 * bytes that are not UTF-8, and shorten long values.
 */
#include "query_checks.h"

#include <cstdint>
#include <limits>
#include <string>

#include "search.h"

namespace circscan {

Checked<std::pair<std::int32_t, std::int32_t>> CheckRange(std::string_view option,
                                                          const RangeInput& range, std::int64_t low,
                                                          std::int64_t high) {
  const std::string name(option);
  // This is tested before the bounds, so "9..3" is reported as backwards even when it also lies
  // out of range.
  if (range.first > range.last) {
    return QueryError{name + ": the range " + range.text + " runs backwards"};
  }
  // Together with first <= last, this keeps both ends within low..high, so the casts to int32
  // below are exact whenever low and high fit 32 bits.
  if (range.first < low || range.last > high) {
    return QueryError{name + ": values run from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + range.text};
  }
  return std::pair{static_cast<std::int32_t>(range.first), static_cast<std::int32_t>(range.last)};
}

Checked<BestQuery> CheckBest(const RangeInput& n, std::int64_t k, By by) {
  const auto range = CheckRange("--n", n, kMinVertexCount, kMaxVertexCount);
  if (const auto* error = std::get_if<QueryError>(&range)) return *error;
  const auto [from, to] = std::get<0>(range);
  if (k < 1) return QueryError{"--k must be at least 1"};
  // Only the top of the range is compared. With --n 5..9, to / 2 = 4, so --k 5 is refused while
  // --k 4 passes, even though N = 5 allows at most 2.
  if (k > to / 2) {
    return QueryError{"--k " + std::to_string(k) + ": no N up to " + std::to_string(to) +
                      " has that many generators (at most N/2 = " + std::to_string(to / 2) + ")"};
  }
  return BestQuery{from, to, static_cast<std::int32_t>(k), by, {}};
}

Checked<LargestQuery> CheckLargest(std::int64_t k, const RangeInput& diameter) {
  if (k < 1) return QueryError{"--k must be at least 1"};
  // Checking the bound before the cast below keeps the int32 value exact.
  if (k > kMaxVertexCount) return QueryError{"--k " + std::to_string(k) + " is too large"};
  const auto range = CheckRange("--diameter", diameter, 1, kMaxVertexCount);
  if (const auto* error = std::get_if<QueryError>(&range)) return *error;
  const auto [from, to] = std::get<0>(range);
  const auto k32 = static_cast<std::int32_t>(k);
  // Only the top diameter is tried; a false result is reported as a search starting beyond the
  // largest N.
  if (!LargestBound(k32, to)) {
    return QueryError{"--k " + std::to_string(k) + " --diameter " + std::to_string(to) +
                      ": the search would start beyond N = " + std::to_string(kMaxVertexCount)};
  }
  return LargestQuery{k32, from, to, {}};
}

Checked<LargestQuery> CheckLargestDegree(std::int64_t degree, const RangeInput& diameter) {
  if (degree < 2) return QueryError{"--degree must be at least 2"};
  // The comparison is done in int64 so that doubling cannot overflow; the bound keeps degree / 2
  // within kMaxVertexCount, so the cast below is exact.
  if (degree > 2 * std::int64_t{kMaxVertexCount}) {
    return QueryError{"--degree " + std::to_string(degree) + " is too large"};
  }
  const auto range = CheckRange("--diameter", diameter, 1, kMaxVertexCount);
  if (const auto* error = std::get_if<QueryError>(&range)) return *error;
  const auto [from, to] = std::get<0>(range);
  // For example, degree 7 gives k = 3 with the half turn, and degree 6 gives k = 3 without it.
  const auto k = static_cast<std::int32_t>(degree / 2);
  const bool halfTurn = degree % 2 != 0;
  if (!LargestBound(k, to, halfTurn)) {
    return QueryError{"--degree " + std::to_string(degree) + " --diameter " + std::to_string(to) +
                      ": the search would start beyond N = " + std::to_string(kMaxVertexCount)};
  }
  return LargestQuery{k, from, to, {}, false, halfTurn};
}

Checked<std::int32_t> CheckVertexCount(std::int64_t n) {
  if (n < 2 || n > kMaxVertexCount) {
    return QueryError{"N must be between 2 and " + std::to_string(kMaxVertexCount)};
  }
  return static_cast<std::int32_t>(n);
}

// A single value outside int32 refuses the whole list, and the message is built from the typed
// text rather than from the values.
Checked<std::vector<std::int32_t>> CheckGenerators(const std::vector<std::int64_t>& values,
                                                   std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  std::vector<std::int32_t> generators;
  for (const std::int64_t value : values) {
    if (value < Limits::min() || value > Limits::max()) {
      return QueryError{GeneratorListMessage(text)};
    }
    generators.push_back(static_cast<std::int32_t>(value));
  }
  // When no token is out of range, an empty list gets the "not a list of whole numbers" message.
  if (generators.empty()) return QueryError{GeneratorListMessage(text)};
  return generators;
}

namespace {

// The first token of a list of whole numbers that lies beyond 32 bits, with
// "too large" or "too small"; empty when the list has another fault.
std::string TokenBeyond32Bits(std::string_view text) {
  std::string beyond;
  std::size_t start = 0;
  // Using <= lets the last token, which ends at text.size(), be read; start then becomes size() +
  // 1 and the loop stops. Adjacent separators yield empty tokens, which are skipped.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" \t,", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(start, end - start);
    start = end + 1;
    if (token.empty()) continue;
    const bool negative = token.front() == '-';
    std::string_view digits = token;
    if (token.front() == '-' || token.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return {};  // not a number at all: the list's fault is another one
    }
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // The comparison is done on digit strings after leading zeros are dropped, so nothing can
    // overflow. A longer string, or one of equal length that sorts higher, is beyond. For example,
    // "-2147483649" is too small, while "00002147483647" shrinks to the int32 maximum and passes.
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    const bool over =
        digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
    // Only the first such token is kept, but the scan goes on so that a later non-number still
    // makes the result empty.
    if (over && beyond.empty()) {
      beyond = '\'';
      beyond += ShownValue(token);
      beyond += negative ? "' is too small" : "' is too large";
    }
  }
  return beyond;
}

// The length of the UTF-8 sequence at `text[i]`, or 0 when it is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  // Lead bytes 0xc0 and 0xc1 fall to the else branch because they could only begin overlong forms;
  // 0xf4 is the highest lead byte that can reach U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as not UTF-8.
  if (i + length > text.size()) return 0;
  for (std::size_t j = 1; j < length; ++j) {
    if ((byte(i + j) & 0xc0u) != 0x80) return 0;
    code = (code << 6) | (byte(i + j) & 0x3fu);
  }
  // The table is indexed by length and gives the smallest code point each length may carry, so
  // overlong forms are refused; for example, e0 80 80 decodes to 0, below 0x800. Surrogates and
  // values above U+10FFFF are refused as well.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  // C1 control characters move a terminal's cursor too.
  if (code >= 0x80 && code <= 0x9f) return 0;
  return length;
}

// Escaped characters from `from` on, until `count` characters have been
// written or the text ends; returns where it stopped.
std::size_t Escape(std::string_view text, std::size_t from, std::size_t count, std::string& out) {
  std::size_t i = from;
  // written counts characters, not bytes: one invalid byte or one whole sequence counts once,
  // although an invalid byte becomes four output bytes.
  for (std::size_t written = 0; i < text.size() && written < count; ++written) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (length == 0 || c < 0x20 || c == 0x7f) {
      static const char* const kHex = "0123456789abcdef";
      // An invalid byte is escaped alone, since a length of 0 means one byte; a control byte or
      // DEL is ASCII, so its length is also 1.
      const std::size_t bytes = length == 0 ? 1 : length;
      for (std::size_t j = 0; j < bytes; ++j) {
        const auto b = static_cast<unsigned char>(text[i + j]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
      }
      i += bytes;
      continue;
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // Only the three named escapes reach this point, and each consumes one byte.
    ++i;
  }
  return i;
}

// Characters (sequences of UTF-8, or single bytes that are not) in text[from..].
std::size_t CharacterCount(std::string_view text, std::size_t from = 0) {
  std::size_t count = 0;
  // This steps through the text exactly as Escape does, so the two agree on what counts as one
  // character.
  for (std::size_t i = from; i < text.size(); ++count) {
    const std::size_t length = Utf8Length(text, i);
    i += length == 0 ? 1 : length;
  }
  return count;
}

}  // namespace

std::string GeneratorListMessage(std::string_view text) {
  const std::string beyond = TokenBeyond32Bits(text);
  if (!beyond.empty()) {
    std::string message = "generators: ";
    // The whole text is quoted only when it contains a separator; a single token is already quoted
    // inside beyond. For example, "1 99999999999" gives: generators: '1 99999999999':
    // '99999999999' is too large.
    if (text.find_first_of(" \t,") != std::string_view::npos) {
      message += '\'';
      message += ShownValue(text);
      message += "': ";
    }
    message += beyond;
    message += " (a generator runs from -2147483648 to 2147483647)";
    return message;
  }
  std::string message = "generators: '";
  message += ShownValue(text);
  message += "' is not a list of whole numbers like \"1 5 11\"";
  return message;
}

Checked<std::int32_t> CheckThreads(std::int64_t threads) {
  if (threads < 1 || threads > kMaxThreads) {
    return QueryError{"--threads: values run from 1 to " + std::to_string(kMaxThreads) + ", not " +
                      std::to_string(threads)};
  }
  return static_cast<std::int32_t>(threads);
}

Checked<By> CheckBy(std::string_view text) {
  if (text == "diameter") return By::kDiameter;
  if (text == "average") return By::kAverage;
  // The rejected word is quoted through ShownValue, so a long or control-laden value stays on one
  // line.
  return QueryError{"--by: '" + ShownValue(text) + "' is not diameter or average"};
}

std::string ShownValue(std::string_view text, std::size_t limit) {
  std::string out;
  const std::size_t end = Escape(text, 0, limit, out);
  // Any text left after Escape means the value was cut. For example, with limit 40 a 41-character
  // value shows 40 characters followed by U+2026.
  if (end < text.size()) out += "\u2026";
  return out;
}

std::string ShownName(std::string_view text) {
  const std::size_t characters = CharacterCount(text);
  // Escape's limit here equals the count, so a name of up to 160 characters is never cut.
  if (characters <= 160) return ShownValue(text, 160);
  std::string out;
  Escape(text, 0, 40, out);
  out += "\u2026";
  // The start of the last 100 characters.
  std::size_t from = 0;
  // This walks forward characters - 100 characters using CharacterCount's step, so from lands on a
  // character boundary. For example, a 200-character name shows its first 40, the ellipsis, then
  // characters 101 to 200.
  for (std::size_t skipped = 0; skipped < characters - 100; ++skipped) {
    const std::size_t length = Utf8Length(text, from);
    from += length == 0 ? 1 : length;
  }
  Escape(text, from, 100, out);
  return out;
}

}  // namespace circscan
