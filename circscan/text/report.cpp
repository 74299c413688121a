/*
 * Reads range, shard and generator-list strings from the command line, and renders search results
 * as an aligned table, CSV or one JSON object per line. Table column widths come from running
 * Widen over the header and every row, so a table needs all rows before it can print its first
 * line. CSV and JSON lines stand alone, which lets the Head and Lines pairs emit rows as they are
 * found. WriteBestAll applies the same idea to expanded optimal sets: one pass measures, a second
 * writes through the caller's callback in chunks. Averages always go through FormatAverage.
 */
#include "report.h"

#include "json_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace circscan {
namespace {

bool ParseWhole(std::string_view text, std::int64_t& value) {
  // A leading digit is required, so a sign, a space or empty text is refused before from_chars
  // sees it. The whole text must then be consumed and fit in int64, so "12x" and overflowing
  // values fail.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

std::string JoinGenerators(const std::vector<std::int32_t>& generators) {
  std::string text;
  for (const std::int32_t g : generators) {
    // The numbers are space-separated, a form ParseGeneratorList accepts back, and one that
    // contains no comma to break a CSV field.
    if (!text.empty()) text += ' ';
    text += std::to_string(g);
  }
  return text;
}

// Rows of --all are written in pieces of about this size.
constexpr std::size_t kWriteChunk = std::size_t{1} << 16;

const char* ByName(By by) { return by == By::kDiameter ? "diameter" : "average"; }

void Widen(std::vector<std::size_t>& width, const std::vector<std::string>& cells) {
  // width grows to the longest row seen and keeps the largest byte size per column; columns beyond
  // a shorter row are left unchanged.
  width.resize(std::max(width.size(), cells.size()));
  for (std::size_t c = 0; c < cells.size(); ++c) width[c] = std::max(width[c], cells[c].size());
}

// Columns two spaces apart; numbers right-aligned, words left-aligned.
std::string TableLine(const std::vector<std::size_t>& width, const std::vector<bool>& numeric,
                      const std::vector<std::string>& cells) {
  std::string text;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) text += "  ";
    // Precondition: every line passed here was first measured by Widen, so width[c] >=
    // cells[c].size().
    const std::string pad(width[c] - cells[c].size(), ' ');
    text += numeric[c] ? pad + cells[c] : cells[c] + pad;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + '\n';
}

std::string Table(const std::vector<std::string>& header, const std::vector<bool>& numeric,
                  const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> width;
  Widen(width, header);
  for (const auto& row : rows) Widen(width, row);
  std::string out = TableLine(width, numeric, header);
  for (const auto& row : rows) out += TableLine(width, numeric, row);
  return out;
}

const std::vector<std::string> kBestHeader{"n",        "k",       "by",          "generators",
                                           "diameter", "average", "optimal_sets"};
// Parallel to kBestHeader: "by" and "generators" hold words and are left-aligned; the rest are
// right-aligned.
const std::vector<bool> kBestNumeric{true, true, false, false, true, true, true};

std::vector<std::string> BestCells(const BestRow& r) {
  return {std::to_string(r.n),          std::to_string(r.k),        ByName(r.by),
          JoinGenerators(r.generators), std::to_string(r.diameter), FormatAverage(r.average()),
          std::to_string(r.optimalSets)};
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string out;
  // Cells are joined without quoting, relying on no cell containing a comma.
  for (std::size_t c = 0; c < cells.size(); ++c) out += (c > 0 ? "," : "") + cells[c];
  return out + '\n';
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> ParseRange(std::string_view text) {
  std::int64_t from = 0;
  std::int64_t to = 0;
  // For example, "3..7" gives (3, 7) and "5" gives (5, 5), while "3.." and "..7" fail on the empty
  // side. A backwards range passes here and is left for CheckRange.
  const auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    if (!ParseWhole(text, from)) return std::nullopt;
    return std::pair{from, from};
  }
  if (!ParseWhole(text.substr(0, dots), from) || !ParseWhole(text.substr(dots + 2), to)) {
    return std::nullopt;
  }
  return std::pair{from, to};
}

std::optional<Shard> ParseShard(std::string_view text) {
  const auto slash = text.find('/');
  std::int64_t index = 0;
  std::int64_t count = 0;
  // For example, "2/5" gives part 2 of 5, while "0/5" and "6/5" fail. Capping the count at one
  // million keeps both casts to int32 exact.
  if (slash == std::string_view::npos || !ParseWhole(text.substr(0, slash), index) ||
      !ParseWhole(text.substr(slash + 1), count) || index < 1 || index > count || count > 1000000) {
    return std::nullopt;
  }
  return Shard{static_cast<std::int32_t>(index), static_cast<std::int32_t>(count)};
}

std::optional<std::vector<std::int32_t>> ParseGeneratorList(std::string_view text) {
  std::vector<std::int32_t> list;
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of separators, including leading and trailing ones, are skipped; a token therefore
    // always has at least one character.
    if (text[i] == ' ' || text[i] == '\t' || text[i] == ',') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',') ++end;
    std::string_view token = text.substr(i, end - i);
    std::int32_t value = 0;
    // from_chars reads a '-' itself, so "+-5" would pass as -5 without this.
    if (token.front() == '+') {
      token.remove_prefix(1);
      if (token.empty() || token.front() == '-') return std::nullopt;
    }
    // from_chars into int32 reports overflow as an error, so "3000000000" fails the whole list.
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc{} || stop != token.data() + token.size()) {
      return std::nullopt;
    }
    list.push_back(value);
    i = end;
  }
  if (list.empty()) return std::nullopt;
  return list;
}

std::string FormatAverage(double value) {
  // to_chars, unlike printf, never takes a decimal comma from the locale.
  char digits[400];
  // 400 bytes holds even the largest double in fixed form (309 integer digits plus sign, point and
  // five decimals); any failure yields "nan".
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 5);
  return error == std::errc{} ? std::string(digits, end) : std::string("nan");
}

std::string RenderBest(const std::vector<BestRow>& rows, Format format) {
  // CSV and JSON share the streaming pieces, so full and incremental output match byte for byte.
  if (format != Format::kTable) return BestHead(format) + BestLines(rows, format);
  std::vector<std::vector<std::string>> cells;
  for (const BestRow& r : rows) cells.push_back(BestCells(r));
  return Table(kBestHeader, kBestNumeric, cells);
}

std::string BestHead(Format format) { return format == Format::kCsv ? CsvLine(kBestHeader) : ""; }

std::string BestLines(const std::vector<BestRow>& rows, Format format) {
  std::string out;
  for (const BestRow& r : rows) {
    out += format == Format::kCsv ? CsvLine(BestCells(r)) : BestRowJson(r) + '\n';
  }
  return out;
}

void WriteBestAll(const std::vector<BestRow>& rows, bool ring, Format format,
                  const std::function<void(std::string_view)>& write) {
  const auto eachRow = [&](const std::function<void(const BestRow&)>& visit) {
    // Each row expands to one row per optimal set; a table calls this twice, so the sets are
    // enumerated twice.
    for (const BestRow& row : rows) ForEachOptimalRow(row, ring, visit);
  };
  // A table's widths need every row: one pass measures, a second one writes.
  std::vector<std::size_t> width;
  if (format == Format::kTable) {
    Widen(width, kBestHeader);
    eachRow([&](const BestRow& r) { Widen(width, BestCells(r)); });
  }
  std::string chunk;
  // Lines gather in chunk and are handed to write once it reaches 64 KiB; a single line can push
  // it past that size.
  const auto put = [&](const std::string& line) {
    chunk += line;
    if (chunk.size() >= kWriteChunk) {
      write(chunk);
      chunk.clear();
    }
  };
  if (format == Format::kTable) put(TableLine(width, kBestNumeric, kBestHeader));
  if (format == Format::kCsv) put(CsvLine(kBestHeader));
  eachRow([&](const BestRow& r) {
    if (format == Format::kJson) {
      put(BestRowJson(r) + '\n');
    } else {
      const auto cells = BestCells(r);
      put(format == Format::kTable ? TableLine(width, kBestNumeric, cells) : CsvLine(cells));
    }
  });
  // This flushes the remainder; JSON with no rows writes nothing at all.
  if (!chunk.empty()) write(chunk);
}

std::string RenderLargest(const std::vector<LargestRow>& rows, Format format) {
  std::vector<std::vector<std::string>> cells;
  // The degree comes last, so the columns read before it stay in place.
  for (const LargestRow& r : rows) {
    cells.push_back({std::to_string(r.k), std::to_string(r.diameter), std::to_string(r.n),
                     JoinGenerators(r.generators), std::to_string(r.degree())});
  }
  if (format == Format::kTable) {
    // The Largest header is written inline here and again in LargestHead, so the two must be kept
    // the same.
    return Table({"k", "diameter", "n", "generators", "degree"}, {true, true, true, false, true},
                 cells);
  }
  return LargestHead(format) + LargestLines(rows, format);
}

std::string LargestHead(Format format) {
  return format == Format::kCsv ? "k,diameter,n,generators,degree\n" : "";
}

std::string LargestLines(const std::vector<LargestRow>& rows, Format format) {
  std::string out;
  for (const LargestRow& r : rows) {
    out += format == Format::kCsv
               ? CsvLine({std::to_string(r.k), std::to_string(r.diameter), std::to_string(r.n),
                          JoinGenerators(r.generators), std::to_string(r.degree())})
               : LargestRowJson(r) + '\n';
  }
  return out;
}

std::string RenderAnalysis(const Analysis& a, Format format) {
  std::string distances;
  for (const std::int32_t d : a.distances) {
    if (!distances.empty()) distances += ' ';
    distances += std::to_string(d);
  }
  const std::string average = FormatAverage(a.average());
  // The distances are space-separated so that they stay a single CSV field.
  if (format == Format::kCsv) {
    return "n,generators,diameter,average,distances\n" + std::to_string(a.n) + ',' +
           JoinGenerators(a.generators) + ',' + std::to_string(a.diameter) + ',' + average + ',' +
           distances + '\n';
  }
  if (format == Format::kJson) return AnalysisJson(a) + '\n';
  std::string out;
  // Labels are padded by hand to 12 columns, so the values line up.
  out += "n           " + std::to_string(a.n) + '\n';
  out += "generators  " + JoinGenerators(a.generators) + '\n';
  out += "diameter    " + std::to_string(a.diameter) + '\n';
  out += "average     " + average + '\n';
  out += "distances   " + distances + '\n';
  return out;
}

}  // namespace circscan
