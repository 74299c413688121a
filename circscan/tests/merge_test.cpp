// Shards of one search merged must give the single run's output exactly,
// and a shard file that is cut, edited, repeated, forged or foreign must
// never reach the output.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "report.h"
#include "search.h"
#include "sha256.h"
#include "shard_file.h"

namespace circscan {
namespace {

// Runs FindBest once for each shard i of `count`, with `query.shard` set to {i, count}, and
// renders each result as shard text. The query is taken by value, so the caller's copy keeps its
// own shard. Files come out in order "part1".."partN", so index 1 is always "part2", which
// MergeError replaces.
std::vector<NamedText> BestShards(BestQuery query, std::int32_t count) {
  std::vector<NamedText> files;
  for (std::int32_t i = 1; i <= count; ++i) {
    query.shard = {i, count};
    files.push_back({"part" + std::to_string(i), RenderBestShard(query, FindBest(query))});
  }
  return files;
}

// getline drops each '\n' and makes no empty last line after a final newline, so Joined(Lines(t))
// gives back any t that ends in a newline.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines given with a trailer that matches them, as a forger would write.
std::string Sealed(const std::vector<std::string>& lines) {
  // The first line is taken as the header and left out of the row count, so three lines seal with
  // "rows":2. The digest covers the body exactly as joined, newlines included, which is the text a
  // merge reads before the trailer.
  std::string body;
  for (const std::string& line : lines) body += line + '\n';
  return body + "{\"circscan_trailer\":{\"rows\":" + std::to_string(lines.size() - 1) +
         ",\"sha256\":\"" + Sha256Hex(body) + "\"}}\n";
}

// Adds no trailer: lines that still hold their trailer stay sealed, and lines whose trailer was
// popped stay unsealed.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The error of merging the three parts with part 2 replaced by `text`.
std::string MergeError(std::vector<NamedText> files, const std::string& text) {
  // The files are a copy, so each call edits only its own set and the caller's parts stay genuine.
  files[1].text = text;
  std::string error;
  EXPECT_FALSE(MergeShards(files, &error)) << text;
  return error;
}

TEST(Merge, ThreeShardsOfBestGiveTheSingleRunInEveryFormat) {
  for (const BestQuery query :
       {BestQuery{5, 60, 2, By::kDiameter, {}}, BestQuery{8, 40, 3, By::kAverage, {}},
        BestQuery{30, 30, 4, By::kDiameter, {}}}) {
    const auto single = FindBest(query);
    std::string error;
    // The three parts are merged in the order part1..part3, and the merge must give the single run
    // both as rows and as rendered text.
    const auto merged = MergeShards(BestShards(query, 3), &error);
    ASSERT_TRUE(merged) << error;
    ASSERT_TRUE(merged->best);
    EXPECT_EQ(merged->bestRows, single);
    for (const Format f : {Format::kTable, Format::kCsv, Format::kJson}) {
      EXPECT_EQ(RenderBest(merged->bestRows, f), RenderBest(single, f));
    }
  }
}

TEST(Merge, ShardsOfLargestGiveTheSingleRun) {
  const LargestQuery query{3, 2, 4, {}};
  const auto single = FindLargest(query);
  for (const std::int32_t count : {2, 3, 7}) {
    std::vector<NamedText> files;
    // With count 7 the parts are built from p7 down to p1.
    for (std::int32_t i = count; i >= 1; --i) {  // the order of the files does not matter
      LargestQuery part = query;
      part.shard = {i, count};
      files.push_back({"p" + std::to_string(i), RenderLargestShard(part, FindLargest(part))});
    }
    std::string error;
    const auto merged = MergeShards(files, &error);
    ASSERT_TRUE(merged) << error;
    EXPECT_FALSE(merged->best);
    EXPECT_EQ(merged->largestRows, single) << count;
  }
}

// An odd degree's parts merge into its single run, and never with the
// parts of the even degree of the same k.
TEST(Merge, ShardsOfAnOddDegreeMergeOnlyWithEachOther) {
  const LargestQuery query{3, 2, 3, {}, false, true};
  const auto single = FindLargest(query);
  std::vector<NamedText> files;
  for (std::int32_t i = 1; i <= 3; ++i) {
    LargestQuery part = query;
    part.shard = {i, 3};
    files.push_back({"p" + std::to_string(i), RenderLargestShard(part, FindLargest(part))});
  }
  std::string error;
  const auto merged = MergeShards(files, &error);
  ASSERT_TRUE(merged) << error;
  EXPECT_EQ(merged->largestRows, single);
  EXPECT_TRUE(merged->part.halfTurn);
  LargestQuery even{3, 2, 3, {3, 3}};
  files.back() = {"even3", RenderLargestShard(even, FindLargest(even))};
  EXPECT_FALSE(MergeShards(files, &error));
  EXPECT_EQ(error, "even3:1: a shard of a different search than p1: --k 3 where p1 has --degree 7");
}

// Its units are listed without a set, so that a row removed is missed.
TEST(Merge, AGenuinePartWithoutRowsStillMerges) {
  const auto files = BestShards({5, 7, 2, By::kDiameter, {}}, 5);
  // Part 5 of 5 holds only its header, one bare {"n":...} line for each of N = 5, 6, 7 and its
  // trailer. Because each N gets a line even without a set, a removed row can be noticed.
  EXPECT_EQ(Lines(files[4].text),
            (std::vector<std::string>{Lines(files[4].text)[0], R"({"n":5})", R"({"n":6})",
                                      R"({"n":7})", Lines(files[4].text)[4]}));
  std::string error;
  const auto merged = MergeShards(files, &error);
  ASSERT_TRUE(merged) << error;
  EXPECT_EQ(merged->bestRows, FindBest({5, 7, 2, By::kDiameter, {}}));
}

TEST(Merge, RefusesIncompleteRepeatedOrForeignShards) {
  const BestQuery query{5, 20, 2, By::kDiameter, {}};
  auto files = BestShards(query, 3);
  std::string error;

  // Part 3 is dropped, so the count of 3 parts is known but part 3 never arrives.
  auto missing = files;
  missing.pop_back();
  EXPECT_FALSE(MergeShards(missing, &error));
  EXPECT_NE(error.find("missing: 3 of 3"), std::string::npos) << error;

  auto twice = files;
  // Part 3 becomes an exact copy of part 2, name and text.
  twice[2] = twice[1];
  EXPECT_FALSE(MergeShards(twice, &error));
  EXPECT_NE(error.find("given twice"), std::string::npos) << error;

  // A genuine part 2/3, but of the k = 3 search, so its header differs from the others'.
  BestQuery other = query;
  other.k = 3;
  other.shard = {2, 3};
  EXPECT_NE(MergeError(files, RenderBestShard(other, FindBest(other))).find("different search"),
            std::string::npos);

  EXPECT_EQ(MergeError(files, RenderBest(FindBest(query), Format::kJson)),
            "part2:1: not the output of a shard (run the search with --shard I/M --format json)");
  EXPECT_FALSE(MergeShards({}, &error));
  EXPECT_EQ(MergeError(files, ""), "part2: empty, not the output of a shard");
  // The edits above touched only copies, so the original three parts still merge.
  EXPECT_TRUE(MergeShards(files, &error)) << error;
}

TEST(Merge, RefusesAFileCutShortAtAnyLineOrByte) {
  const auto files = BestShards({5, 80, 2, By::kDiameter, {}}, 3);
  const auto lines = Lines(files[1].text);
  // Each prefix keeps from 1 line up to all but the trailer. The error names line `keep`, the last
  // line read, so keep = 1 (the header alone) gives "part2:1: ...".
  for (std::size_t keep = 1; keep < lines.size(); ++keep) {
    const std::vector<std::string> head(lines.begin(), lines.begin() + keep);
    EXPECT_EQ(MergeError(files, Joined(head)),
              "part2:" + std::to_string(keep) +
                  ": the file ends without its trailer: cut short, or its run has not finished");
  }
  const std::string& text = files[1].text;
  // Byte cuts may stop inside a line, so only the file name at the start of the error is fixed.
  for (const std::size_t bytes : {text.size() - 1, text.size() - 30, text.size() / 2, 10ul}) {
    EXPECT_EQ(MergeError(files, text.substr(0, bytes)).rfind("part2:", 0), 0u) << bytes;
  }
}

TEST(Merge, RefusesEditedRepeatedAndInventedRowsThroughTheDigest) {
  const auto files = BestShards({20, 60, 2, By::kDiameter, {}}, 3);
  const auto lines = Lines(files[1].text);
  ASSERT_NE(lines[5].find("\"generators\""), std::string::npos) << lines[5];
  const std::string row = lines[5];
  const auto edited = [&](const std::string& from, const std::string& to) {
    auto copy = lines;
    copy[5].replace(copy[5].find(from), from.size(), to);
    return Joined(copy);
  };
  // lines.size() is the 1-based number of the trailer line, where the digest is checked.
  const std::string changed = "part2:" + std::to_string(lines.size()) +
                              ": the lines above do not match the trailer's SHA-256 digest: "
                              "the file was changed";
  EXPECT_EQ(MergeError(files, edited("\"optimal_sets\":", "\"optimal_sets\":1")), changed);
  EXPECT_EQ(MergeError(files, edited("\"diameter\":", "\"diameter\":1")), changed);
  // The average no longer matches the sum, so the line itself is wrong.
  EXPECT_EQ(MergeError(files, edited("\"distance_sum\":", "\"distance_sum\":1")),
            "part2:6: not a row of this search");

  auto repeated = lines;
  repeated.insert(repeated.begin() + 6, row);
  EXPECT_EQ(MergeError(files, Joined(repeated)).rfind("part2:7: a second line for N = ", 0), 0u);

  auto invented = lines;
  // N = 61 lies outside this search's 20..60. It is placed just before the trailer, so it is read
  // as line lines.size().
  invented.insert(invented.end() - 1, R"({"n":61,"k":2,"by":"diameter","generators":[1,11],)"
                                      R"("diameter":6,"average":4.0,"distance_sum":240,)"
                                      R"("optimal_sets":1})");
  EXPECT_EQ(MergeError(files, Joined(invented)),
            "part2:" + std::to_string(lines.size()) + ": not a row of this search");

  auto counted = lines;
  // Only the first digit of the row count is set to 9; the rest of the trailer is unchanged.
  counted.back().replace(counted.back().find("\"rows\":") + 7, 1, "9");
  EXPECT_NE(MergeError(files, Joined(counted)).find(": the trailer counts 9"), std::string::npos);

  auto after = lines;
  // A row after the trailer; the error names that last line.
  after.push_back(row);
  EXPECT_EQ(MergeError(files, Joined(after)),
            "part2:" + std::to_string(after.size()) +
                ": more after the trailer, which ends a shard file");
}

TEST(Merge, RecomputesEveryRowOfAResealedFile) {
  const auto files = BestShards({5, 60, 2, By::kDiameter, {}}, 3);
  auto lines = Lines(files[1].text);
  // Without its trailer, the lines can be sealed again by Sealed, so the digest passes and only
  // the rows can betray a forgery.
  lines.pop_back();
  // N = 46: {1 10} has D = 5; a forger claims {2 23} with the same figures.
  std::size_t at = 0;
  // The search starts at 1 to skip the header; `at` stays 0 if no row for N = 46 exists.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind("{\"n\":46,", 0) == 0) at = i;
  }
  ASSERT_NE(at, 0u);
  auto forged = lines;
  // The span replaced runs from "generators": to the first "]," of the line, so
  // "generators":[1,10] becomes "generators":[2,23]. The figures stay as they were.
  forged[at].replace(forged[at].find("\"generators\":"),
                     forged[at].find("],") + 1 - forged[at].find("\"generators\":"),
                     "\"generators\":[2,23]");
  EXPECT_EQ(
      MergeError(files, Sealed(forged))
          .rfind("part2:" + std::to_string(at + 1) + ": the set {2 23} at N = 46 has D = 12 and ",
                 0),
      0u);

  auto optimistic = lines;
  const std::string row = lines[at];
  const auto d = row.find("\"diameter\":") + 11;
  // Only the diameter value is swapped for 4; the set and the sum of 145 stay, and the merge
  // recomputes D = 5.
  optimistic[at].replace(d, row.find(',', d) - d, "4");
  EXPECT_EQ(
      MergeError(files, Sealed(optimistic)),
      "part2:" + std::to_string(at + 1) +
          ": the set {1 10} at N = 46 has D = 5 and distance sum 145, not the row's D = 4 and "
          "145");
}

TEST(Merge, RefusesALargestRowForAnNItsPartDoesNotSearch) {
  const LargestQuery query{2, 2, 3, {2, 3}};
  const std::string genuine = RenderLargestShard(query, FindLargest(query));
  auto lines = Lines(genuine);
  lines.pop_back();
  // d = 2 counts down from 13, so part 2 of 3 searches 12, 9, 6; 13 is part 1's.
  lines[1] = R"({"k":2,"diameter":2,"n":13,"generators":[1,5]})";
  std::vector<NamedText> files;
  for (std::int32_t i = 1; i <= 3; ++i) {
    LargestQuery part = query;
    part.shard = {i, 3};
    files.push_back({"p" + std::to_string(i), RenderLargestShard(part, FindLargest(part))});
  }
  EXPECT_EQ(MergeError(files, Sealed(lines)), "p2:2: N = 13 is not searched by part 2/3");
}

TEST(Merge, HostileFilesAreRefusedAtTheirFirstBadLine) {
  const auto files = BestShards({5, 20, 2, By::kDiameter, {}}, 3);
  const std::string header = Lines(files[1].text)[0];
  // 100000 '[' with no newline make one line, refused as not the output of a shard.
  EXPECT_EQ(MergeError(files, std::string(100000, '[')).rfind("part2:1: not the output", 0), 0u);
  // After a genuine header, a 5000-byte line is refused for its length alone, before it is read as
  // a row.
  EXPECT_EQ(MergeError(files, header + '\n' + std::string(5000, '[') + '\n'),
            "part2:2: a line longer than any row of this search");
  // A short line of nested brackets passes the length check but is no row.
  EXPECT_EQ(MergeError(files, header + "\n[[[[[[[[1]]]]]]]]\n"),
            "part2:2: not a row of this search");
  EXPECT_EQ(MergeError(files, header + "\n\n"), "part2:2: not a row of this search");
}

// Does for FindLargest what BestShards does for FindBest, with the same names "part1".."partN".
std::vector<NamedText> LargestShards(LargestQuery query, std::int32_t count) {
  std::vector<NamedText> files;
  for (std::int32_t i = 1; i <= count; ++i) {
    query.shard = {i, count};
    files.push_back({"part" + std::to_string(i), RenderLargestShard(query, FindLargest(query))});
  }
  return files;
}

// The index of the first line that starts with `prefix`.
std::size_t LineOf(const std::vector<std::string>& lines, const std::string& prefix) {
  // Returns 0, the header's index, when no line matches, so a failed lookup also records a test
  // failure.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  ADD_FAILURE() << "no line starts with " << prefix;
  return 0;
}

std::string ValueOf(const std::string& line, const std::string& key) {
  // The value starts just past `"key":`, which is two quotes, the key and a colon, so key.size() +
  // 3 characters. It ends before the next ',' or '}'. For {"n":46,"k":2} and key "n" this gives
  // "46"; only unquoted values come out whole.
  const auto at = line.find("\"" + key + "\":") + key.size() + 3;
  return line.substr(at, line.find_first_of(",}", at) - at);
}

void SetValue(std::string& line, const std::string& key, const std::string& value) {
  const auto at = line.find("\"" + key + "\":") + key.size() + 3;
  line.replace(at, line.find_first_of(",}", at) - at, value);
}

// Another set of N with the row's D and distance sum: a forgery that every
// row check passes.
std::string TwinSet(const std::string& row) {
  const std::int32_t n = std::stoi(ValueOf(row, "n"));
  // Starts 13 characters past "generators": and runs up to the first ']' after it, brackets
  // included, so the text reads like "[1,10]".
  const std::string generators =
      row.substr(row.find("\"generators\":") + 13,
                 row.find(']', row.find("\"generators\":")) - row.find("\"generators\":") - 12);
  // Pairs a < b up to n/2 are tried in order. The first one whose text differs, that Analyze
  // accepts, and whose D and sum print the same as the row's is returned. Only two-generator rows
  // can have a twin here.
  for (std::int32_t a = 1; a <= n / 2; ++a) {
    for (std::int32_t b = a + 1; b <= n / 2; ++b) {
      const std::string text = "[" + std::to_string(a) + "," + std::to_string(b) + "]";
      const auto analysis = Analyze(n, {a, b}, nullptr);
      if (text != generators && analysis &&
          std::to_string(analysis->diameter) == ValueOf(row, "diameter") &&
          std::to_string(analysis->sum) == ValueOf(row, "distance_sum")) {
        return text;
      }
    }
  }
  ADD_FAILURE() << "no twin of " << row;
  return generators;
}

// Parts edited by a forger who writes the digests again with the project's
// own SHA-256: a row removed is refused by the list of units alone; a row
// that is its set's but not the part's best, and a unit said to have no set,
// only by --verify, which searches the units again.
TEST(Merge, AForgedPartWithItsDigestWrittenAgainIsRefused) {
  const auto best = BestShards({5, 60, 2, By::kDiameter, {}}, 3);
  // Parts of the largest search are forged in part 1, because its d = 2 row lies there.
  const auto largest = LargestShards({2, 2, 4, {}}, 3);
  using Lines_ = std::vector<std::string>;
  const struct {
    const char* forgery;
    bool best;
    std::function<void(Lines_&)> forge;
    bool onlyVerify;  // passes every check but the search of the unit again
    std::string error;
  } cases[] = {
      {"a best row removed", true, [](Lines_& l) { l.erase(l.begin() + LineOf(l, "{\"n\":46,")); },
       false, "part2: part 2/3 has no line for N = 46, which it searches: a row was removed"},
      {"the first best row removed", true,
       [](Lines_& l) { l.erase(l.begin() + LineOf(l, "{\"n\":5")); }, false,
       "part2: part 2/3 has no line for N = 5, which it searches"},
      {"optimal_sets changed", true,
       [](Lines_& l) { SetValue(l[LineOf(l, "{\"n\":46,")], "optimal_sets", "1000"); }, true,
       "N = 46 searched again (--verify): part 2/3 has {1 10} with D = 5, distance sum 145 and "},
      {"the set swapped for another of the same D and sum", true,
       [](Lines_& l) {
         std::string& row = l[LineOf(l, "{\"n\":46,")];
         const std::string twin = TwinSet(row);
         // Everything from the opening '[' through the matching ']' is replaced, so the row keeps
         // its D and sum.
         const auto at = row.find("\"generators\":") + 13;
         row.replace(at, row.find(']', at) + 1 - at, twin);
       },
       true, "N = 46 searched again (--verify): part 2/3 has {1 10} with D = 5"},
      {"a best row replaced by no set", true,
       [](Lines_& l) { l[LineOf(l, "{\"n\":46,")] = R"({"n":46})"; }, true,
       "N = 46 searched again (--verify): part 2/3 has {1 10} with D = 5, distance sum 145 and "},
      {"the d = 2 row of largest removed", false,
       [](Lines_& l) { l.erase(l.begin() + LineOf(l, R"({"k":2,"diameter":2,)")); }, false,
       "part1: part 1/3 has no line for diameter 2, which it searches: a row was removed"},
      {"the d = 2 row of largest moved to a smaller N with a true set", false,
       [](Lines_& l) {
         // {1 4} at N = 10 is a true set of D = 2, but the search of part 1 finds N = 13 with {1
         // 5}, so only --verify sees it.
         l[LineOf(l, R"({"k":2,"diameter":2,)")] =
             R"({"k":2,"diameter":2,"n":10,"generators":[1,4]})";
       },
       true,
       "part1:2: diameter 2 searched again (--verify): part 1/3 has N = 13 with {1 5}, the file "
       "says N = 10 with {1 4}"},
      {"the d = 2 row of largest replaced by no set", false,
       [](Lines_& l) { l[LineOf(l, R"({"k":2,"diameter":2,)")] = R"({"diameter":2,"n":4})"; }, true,
       "part1:2: diameter 2 searched again (--verify): part 1/3 has N = 13 with {1 5}, the file "
       "says no set"},
  };
  for (const auto& c : cases) {
    // A fresh copy of the genuine parts for each case. best forges index 1 ("part2") and largest
    // forges index 0 ("part1").
    auto files = c.best ? best : largest;
    const std::size_t forged = c.best ? 1 : 0;
    auto lines = Lines(files[forged].text);
    // The trailer is dropped so that the forged lines can be sealed again with a matching digest.
    lines.pop_back();
    c.forge(lines);
    files[forged].text = Sealed(lines);
    std::string error;
    const auto plain = MergeShards(files, &error);
    const auto verified = MergeShards(files, MergeVerify{1000, 7}, &error);
    EXPECT_FALSE(verified) << c.forgery;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.forgery << "\n" << error;
    // Cases marked onlyVerify pass the plain merge; the rest are caught by the list of units
    // alone.
    if (c.onlyVerify) {
      EXPECT_TRUE(plain) << c.forgery;
    } else {
      EXPECT_FALSE(plain) << c.forgery;
    }
  }
}

TEST(Merge, VerifyPassesGenuinePartsAndDrawsItsUnitsAtRandom) {
  const auto files = BestShards({5, 60, 2, By::kDiameter, {}}, 3);
  const auto single = FindBest({5, 60, 2, By::kDiameter, {}});
  for (const MergeVerify verify : {MergeVerify{1, std::nullopt}, MergeVerify{1000, 1}}) {
    // Parts are fed one stream at a time through Add, and Finish gives the merged result. The
    // merge also counts how many units it searched again.
    ShardMerge merge(verify);
    std::string error;
    for (const NamedText& file : files) {
      std::istringstream in(file.text);
      ASSERT_TRUE(merge.Add(in, file.name, &error)) << error;
    }
    const auto merged = merge.Finish(&error);
    ASSERT_TRUE(merged) << error;
    EXPECT_EQ(merged->bestRows, single);
    // Every part has a line for each of the 56 N.
    EXPECT_EQ(merge.verified(), verify.units == 1 ? 3u : 3u * 56u);
  }
  // Genuine largest parts also pass a merge that searches every unit again.
  const auto largest = LargestShards({3, 2, 4, {}}, 2);
  std::string error;
  EXPECT_TRUE(MergeShards(largest, MergeVerify{1000, 1}, &error)) << error;

  // One unit of each part drawn: a forged N is found by some draws and not
  // by others.
  auto forged = files;
  auto lines = Lines(forged[1].text);
  lines.pop_back();
  SetValue(lines[LineOf(lines, "{\"n\":46,")], "optimal_sets", "1000");
  forged[1].text = Sealed(lines);
  int caught = 0;
  // Each seed draws one unit of each part. A seed is caught only when its draw in part 2 lands on
  // N = 46, so across 200 seeds some are caught and some are not.
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    caught += MergeShards(forged, MergeVerify{1, seed}, &error) ? 0 : 1;
  }
  EXPECT_GT(caught, 0);
  EXPECT_LT(caught, 200);
}

}  // namespace
}  // namespace circscan
