/*
 * Checks how rows of the best and largest searches and a single set's analysis are rendered as
 * CSV, aligned tables and JSON, that averages keep a decimal point under a decimal-comma locale,
 * and what the parsers of ranges, shards and generator lists accept and refuse.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "report.h"

namespace circscan {
namespace {

using List = std::vector<std::int32_t>;

// The average is the distance sum over the other n - 1 vertices: 12 / 8 = 1.5 and 20 / 12 =
// 1.66667.
const std::vector<BestRow> kRows{
    {9, 2, By::kDiameter, {1, 2}, 2, 12, 6},
    {13, 2, By::kDiameter, {1, 5}, 2, 20, 3},
};

// CSV prints the average with five decimals and the generators separated by spaces, so the commas
// stay column separators.
TEST(Report, BestCsvHasTheExactHeaderAndFiveDecimals) {
  EXPECT_EQ(RenderBest(kRows, Format::kCsv),
            "n,k,by,generators,diameter,average,optimal_sets\n"
            "9,2,diameter,1 2,2,1.50000,6\n"
            "13,2,diameter,1 5,2,1.66667,3\n");
}

// Columns are two spaces apart, each as wide as its longest cell; numeric cells are padded on the
// left and words on the right.
TEST(Report, TablesAlignNumbersRightAndWordsLeft) {
  EXPECT_EQ(RenderBest(kRows, Format::kTable),
            " n  k  by        generators  diameter  average  optimal_sets\n"
            " 9  2  diameter  1 2                2  1.50000             6\n"
            "13  2  diameter  1 5                2  1.66667             3\n");
  // With k generators and no half turn the degree is 2k, so three generators give 6.
  EXPECT_EQ(RenderLargest({{3, 2, 21, {1, 2, 8}}, {3, 3, 55, {1, 5, 21}}}, Format::kTable),
            "k  diameter   n  generators  degree\n"
            "3         2  21  1 2 8            6\n"
            "3         3  55  1 5 21           6\n");
}

TEST(Report, LargestCsvAndJsonRows) {
  const std::vector<LargestRow> rows{{2, 2, 13, {1, 5}}};
  EXPECT_EQ(RenderLargest(rows, Format::kCsv), "k,diameter,n,generators,degree\n2,2,13,1 5,4\n");
  // JSON leaves out the degree of an even-degree row.
  EXPECT_EQ(RenderLargest(rows, Format::kJson),
            "{\"k\":2,\"diameter\":2,\"n\":13,\"generators\":[1,5]}\n");
  // An odd degree lists n/2 last and names the degree in JSON too.
  const std::vector<LargestRow> odd{{2, 3, 36, {1, 5, 18}, true}};
  // With the half-turn flag the degree is 2k + 1, so k = 2 gives 5.
  EXPECT_EQ(RenderLargest(odd, Format::kCsv), "k,diameter,n,generators,degree\n2,3,36,1 5 18,5\n");
  EXPECT_EQ(RenderLargest(odd, Format::kJson),
            "{\"k\":2,\"degree\":5,\"diameter\":3,\"n\":36,\"generators\":[1,5,18]}\n");
  // JSON writes the shortest form of the average (1.5) and adds the raw distance_sum.
  EXPECT_EQ(RenderBest({kRows[0]}, Format::kJson),
            "{\"n\":9,\"k\":2,\"by\":\"diameter\",\"generators\":[1,2],\"diameter\":2,"
            "\"average\":1.5,\"distance_sum\":12,\"optimal_sets\":6}\n");
}

TEST(Report, AverageKeepsItsDecimalPointUnderADecimalCommaLocale) {
  // The test is skipped on systems without this locale, and the C locale is restored afterwards so
  // later tests are unaffected.
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  EXPECT_EQ(FormatAverage(10.0 / 7), "1.42857");
  // 48 is the length of the CSV header line, newline included, so only the data row is compared.
  EXPECT_EQ(RenderBest({kRows[1]}, Format::kCsv).substr(48), "13,2,diameter,1 5,2,1.66667,3\n");
  std::setlocale(LC_ALL, "C");
}

TEST(Report, AnalysisInAllThreeFormats) {
  Analysis a;
  a.n = 5;
  a.generators = {1};
  // The distances of the 5-cycle from vertex 0 add up to 6, and 6 / 4 = 1.5.
  a.distances = {0, 1, 2, 2, 1};
  a.diameter = 2;
  a.sum = 6;
  EXPECT_EQ(RenderAnalysis(a, Format::kCsv),
            "n,generators,diameter,average,distances\n5,1,2,1.50000,0 1 2 2 1\n");
  EXPECT_EQ(RenderAnalysis(a, Format::kJson),
            "{\"n\":5,\"generators\":[1],\"diameter\":2,\"average\":1.5,\"distance_sum\":6,"
            "\"distances\":[0,1,2,2,1]}\n");
  EXPECT_EQ(RenderAnalysis(a, Format::kTable),
            "n           5\ngenerators  1\ndiameter    2\naverage     1.50000\n"
            "distances   0 1 2 2 1\n");
}

TEST(Parsing, RangesShardsAndGeneratorLists) {
  EXPECT_EQ(ParseRange("5..200"), (std::pair<std::int64_t, std::int64_t>{5, 200}));
  EXPECT_EQ(ParseRange("7"), (std::pair<std::int64_t, std::int64_t>{7, 7}));
  // A reversed range still parses; refusing it is left to the caller.
  EXPECT_EQ(ParseRange("9..3"), (std::pair<std::int64_t, std::int64_t>{9, 3}));  // caller refuses
  for (const char* bad : {"", "..", "5..", "..5", "-1..4", "5...9", "5..9x", "a..b", " 5..9", "5-9",
                          "99999999999999999999..1"}) {
    EXPECT_FALSE(ParseRange(bad)) << bad;
  }
  EXPECT_EQ(ParseShard("2/8"), (Shard{2, 8}));
  // A shard is i/count with 1 <= i <= count and count > 0.
  for (const char* bad : {"0/8", "9/8", "2/", "/8", "2/8/1", "2", "-1/3", "1/0"}) {
    EXPECT_FALSE(ParseShard(bad)) << bad;
  }
  EXPECT_EQ(ParseGeneratorList("1 5 11"), (List{1, 5, 11}));
  // Spaces, commas and tabs all separate entries, and each number may carry one sign.
  EXPECT_EQ(ParseGeneratorList(" 1,5\t-11 +3 "), (List{1, 5, -11, 3}));
  for (const char* bad :
       {"", "  ", "1 x", "5x", "1.5", "99999999999", "--1", "+", "+-5", "-+5", "++5", "5+", "-"}) {
    EXPECT_FALSE(ParseGeneratorList(bad)) << bad;
  }
}

}  // namespace
}  // namespace circscan
