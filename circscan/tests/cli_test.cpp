// The program as a user runs it: exit codes, what goes to stdout and to
// stderr, and shards merged through files.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// AddressSanitizer reserves terabytes of address space at start, which no
// `ulimit -v` leaves room for; the memory refusal is checked without it.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressLimitsHold = false;
#else
// Read only by the table test near the end, which skips every case whose command begins with
// "ulimit -v" while this is false.
constexpr bool kAddressLimitsHold = true;
#endif

namespace fs = std::filesystem;

// status holds the program's exit code, or -1 when the shell did not exit normally; out and err
// hold the whole captured stdout and stderr.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Reads the file as raw bytes, so NUL and control bytes reach the comparisons unchanged; a file
// that cannot be opened inserts no characters and yields an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own scratch folder. Run and Start send the program's stdout and stderr to the
// files "out" and "err" in that folder, which every call truncates, so a test reads them before
// its next call.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Joining the run's seed with the test name gives each test of a run a folder of its own under
    // the system temp directory.
    dir_ = fs::temp_directory_path() /
           ("circscan_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Arguments are passed through the shell as written.
  Outcome Run(const std::string& arguments) {
    // Only the program path is quoted; the arguments go to the shell as typed, so its word
    // splitting and quote removal apply. That is how the cases pass an empty value with '' and a
    // generator list such as "2 4" as one word. Reading from /dev/null keeps the program from
    // waiting on a terminal.
    const std::string command = std::string("'") + CIRCSCAN_PATH + "' " + arguments + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() +
                                "' </dev/null";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; it is decoded here, and -1 marks a
    // shell that did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
  }

  // Starts the program in the background and returns its process id.
  pid_t Start(const std::string& arguments) {
    // "exec" replaces the shell with the program, so the pid that posix_spawn returns is the
    // program's own, and the kill and waitpid calls in the tests reach the program rather than a
    // shell around it.
    const std::string command = std::string("exec '") + CIRCSCAN_PATH + "' " + arguments + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() +
                                "' </dev/null";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
  }

  fs::path dir_;
};

// Single quotes make the shell pass the path as one word even if the temp directory holds spaces
// or shell characters.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Every bad invocation: exit status 2, nothing on stdout, and on stderr one
// line of circscan's own words naming what was typed and what is wrong with
// it (no CLI11 phrasing), then the usage line. "@" stands for the test's
// folder, which holds a few shard files.
TEST_F(Cli, BadInputExitsWithTwoAMessageAndTheUsageLineAndNoOutput) {
  // Runs one shard, requires status 0, and stores its JSON stdout under the given name, for the
  // merge rows that name the folder as "@".
  const auto write = [&](const std::string& name, const std::string& arguments) {
    const Outcome part = Run(arguments);
    ASSERT_EQ(part.status, 0) << arguments << part.err;
    std::ofstream(dir_ / name, std::ios::binary) << part.out;
  };
  // These files differ from p1.json in exactly one respect each: k3 in --k, ring in --ring, and
  // million against odd in the number of parts. The merge rows check that the refusal names that
  // difference.
  write("p1.json", "best --n 5..20 --k 2 --shard 1/3 --format json");
  write("k3.json", "best --n 5..20 --k 3 --shard 2/3 --format json");
  write("ring.json", "best --n 5..20 --k 2 --ring --shard 2/3 --format json");
  write("million.json", "best --n 5 --k 2 --shard 2/1000000 --format json");
  write("odd.json", "best --n 5 --k 2 --shard 2/1000 --format json");
  // A file with no permission bits gives the "Permission denied" case below; it is checked only
  // when not running as root, since root reads the file regardless.
  std::ofstream(dir_ / "locked.json") << "x";
  fs::permissions(dir_ / "locked.json", fs::perms::none);
  // The messages quote at most 40 characters and then an ellipsis. For --k the quote is 40 sevens.
  // For --n it is "x" plus 39 sevens, 40 characters in all.
  const std::string longValue(100000, '7');
  const struct {
    std::string arguments;
    // Matched as a substring, so each fragment may stop short of the full message.
    std::string fragment;  // of the first line, after "circscan: "
  } cases[] = {
      {"best --n 0..10 --k 2", "--n: values run from 3 to 1000000, not 0..10"},
      {"best --n 9..3 --k 2", "--n: the range 9..3 runs backwards"},
      {"best --n 5..10 --k 0", "--k must be at least 1"},
      {"best --n 5..10 --k 6", "--k 6: no N up to 10 has that many generators"},
      {"best --n 5-10 --k 2", "--n: '5-10' is not a range like 5..200"},
      {"best --n 5..10 --k 2 --frobnicate", "'--frobnicate' is not an option of best; its options"},
      {"best --n 5..10 --k 2 --by median", "--by: 'median' is not diameter or average"},
      {"best --n 5..10 --k 2 --format xml", "--format: 'xml' is not table, csv or json"},
      {"best --n 5..10 --k 2 --shard 4/3 --format json", "--shard: '4/3' is not a part like 2/8"},
      {"best --n 5..10 --k 2 --shard 1/3", "--shard writes JSON for merge; add --format json"},
      {"best --n 5..10 --k 2 --threads 0", "--threads: values run from 1 to 4096, not 0"},
      {"best --n 5..10 --k 2 --threads abc", "--threads: 'abc' is not a whole number"},
      {"best --n 5..10 --k 2 --threads 99999999999999999999",
       "--threads: '99999999999999999999' is too large"},
      {"best --k 2", "best needs --n A..B"},
      {"best --n 5..10", "best needs --k K"},
      {"best --n 5..10 --k 99999999999999999999", "--k: '99999999999999999999' is too large"},
      {"best --n 5..10 --k -99999999999999999999", "--k: '-99999999999999999999' is too small"},
      {"best --n 5..99999999999999999999 --k 2",
       "--n: values run from 3 to 1000000, not 5..99999999999999999999"},
      {"best -n 5..8 --k 2", "'-n' is not an option of best (did you mean --n?)"},
      {"best --n --k 2", "--n is given without a value"},
      {"best --n 5..8 --k", "--k is given without a value"},
      {"best --n 5..8 --k 2 --format csv --format json",
       "--format is given twice ('csv', then 'json')"},
      {"best --n 5..8 --k 2 x --checkpoint", "best takes options only, not 'x'"},
      {"best --n 5..8 --k 2 --ring=yes", "--ring takes no value"},
      {"best --n 5..10 --k 2 --shard '' --format json", "--shard is given empty"},
      {"best --n 5..10 --k ''", "--k is given empty; it takes a whole number"},
      {"best --n '' --k 2", "--n is given empty; it takes a range like 5..200"},
      {"best --n '5\n\x1b[31m..8' --k 2", "--n: '5\\n\\x1b[31m..8' is not a range"},
      {"best --n 5..8 --k '2\t\r'", "--k: '2\\t\\r' is not a whole number"},
      {"best --n 5..8 --k " + longValue,
       "--k: '" + longValue.substr(0, 40) + "\u2026' is too large"},
      {"best --n x" + longValue + " --k 2", "--n: 'x" + longValue.substr(0, 39) + "\u2026' is not"},
      {"largest --k 0 --diameter 2..3", "--k must be at least 1"},
      {"largest --k 3 --diameter 3..2", "--diameter: the range 3..2 runs backwards"},
      {"largest --k 30 --diameter 30", "the search would start beyond N = 1000000"},
      {"largest --degree 1 --diameter 2", "--degree must be at least 2"},
      {"largest --degree 61 --diameter 30", "the search would start beyond N = 1000000"},
      {"largest --degree 5x --diameter 3", "--degree: '5x' is not a whole number"},
      {"largest --k 2 --degree 5 --diameter 3", "largest takes one of --k K"},
      {"largest --diameter 3", "largest needs one of --k K"},
      {"largest --k 2", "largest needs --diameter A..B"},
      {"largest --k 2 --diameter 3 --all", "'--all' is not an option of largest"},
      {"analyze 12 \"2 4\"", "the generators do not connect the 12 vertices"},
      {"analyze 1 1", "N must be between 2 and 1000000"},
      {"analyze x 1", "N: 'x' is not a vertex count"},
      {"analyze 10 \"1 y\"", "generators: '1 y' is not a list of whole numbers"},
      {"analyze 10", "analyze needs N and the generators"},
      {"analyze 37 1 5", "analyze takes N and the generators, not also '5'"},
      {"analyze 37 \"+-5\"", "generators: '+-5' is not a list of whole numbers"},
      {"analyze 37 2147483648",
       "generators: '2147483648' is too large (a generator runs from -2147483648 to 2147483647)"},
      {"analyze 37 \"1 -2147483649\"", "generators: '1 -2147483649': '-2147483649' is too small"},
      {"analyze 99999999999999999999 1", "N must be between 2 and 1000000"},
      {"analyze 37 1 --format", "--format is given without a value"},
      {"routes 12 \"2 4\"", "the generators do not connect the 12 vertices"},
      {"routes 1 1", "N must be between 2 and 1000000"},
      {"routes 5..9 1", "N: '5..9' is not a vertex count"},
      {"routes 10 \"1 y\"", "generators: '1 y' is not a list"},
      {"routes 10", "routes needs N and the generators"},
      {"routes 10 1 --format xml", "--format: 'xml' is not table, csv or json"},
      {"merge", "merge needs the JSON outputs of the shards"},
      {"merge /nonexistent/part1.json", "/nonexistent/part1.json: cannot be read: No such file"},
      {"merge @/p1.json --verify 0", "--verify must be at least 1"},
      {"merge @/p1.json --verify x", "--verify: 'x' is not a whole number"},
      {"merge @/p1.json --verify", "--verify is given without a value"},
      {"merge @/p1.json", "shards missing: 2, 3 of 3"},
      {"merge @/million.json", "shards missing: 1, 3..1000000 of 1000000;"},
      {"merge @/odd.json @/million.json",
       "million.json:1: a shard of a different search than @/odd.json: 1000000 parts where "
       "@/odd.json has 1000 parts"},
      {"merge @/p1.json @/k3.json",
       "k3.json:1: a shard of a different search than @/p1.json: --k 3 where @/p1.json has --k 2"},
      {"merge @/p1.json @/ring.json", "--ring where @/p1.json has no --ring"},
      {"merge @/p1.json '@/\x1b]0;title\x07.json'", "/\\x1b]0;title\\x07.json: cannot be read"},
      {"frobnicate", "'frobnicate' is not a command"},
      {"'\x1b[2J'", "'\\x1b[2J' is not a command"},
      {"help", "'help' is not a command"},
      {"", "a command is required"},
  };
  if (::geteuid() != 0) {
    const Outcome locked = Run("merge '" + (dir_ / "locked.json").string() + "'");
    EXPECT_NE(locked.err.find("locked.json: cannot be read: Permission denied"), std::string::npos)
        << locked.err;
  }
  for (const auto& c : cases) {
    std::string arguments = c.arguments;
    std::string fragment = c.fragment;
    // Every "@" in both the arguments and the expected fragment becomes the folder's path, so a
    // message that quotes a file path can be matched whole.
    for (std::string* text : {&arguments, &fragment}) {
      for (std::size_t at; (at = text->find('@')) != std::string::npos;) {
        text->replace(at, 1, dir_.string());
      }
    }
    const Outcome o = Run(arguments);
    // Cut to 200 characters, so that failures of the 100000-digit rows still print a readable
    // label.
    const std::string shown = arguments.substr(0, 200);
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    // rfind with position 0 tests for a prefix: the first line must begin with "circscan: ".
    EXPECT_EQ(o.err.rfind("circscan: ", 0), 0u) << shown << "\n" << o.err;
    EXPECT_NE(o.err.find("\nusage: circscan"), std::string::npos) << shown << "\n" << o.err;
    // Exactly two newlines: the message line and the usage line, each ending in '\n'. The find
    // just above requires the usage line to come after a newline, so it cannot be the first line.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 2) << shown << "\n" << o.err;
    const std::string first = o.err.substr(0, o.err.find('\n'));
    EXPECT_NE(first.find(fragment), std::string::npos) << shown << "\n" << first;
    // Holds even for the 100000-character inputs, since the quote is cut to 40 characters.
    EXPECT_LT(first.size(), 400u) << shown;
    // Phrases that must not show up in the message line; the comment above the test ties them to
    // CLI11's own wording.
    for (const char* leak : {"--n is required", "--k is required", "required but received",
                             "not expected", "not in range", "excludes", "Value ", "TEXT"}) {
      EXPECT_EQ(first.find(leak), std::string::npos) << shown << "\n" << first;
    }
    // No byte below 0x20 and no DEL may appear: typed escapes and newlines must come out escaped,
    // as '\x1b'. The cast matters. The ellipsis is the UTF-8 bytes E2 80 A6, which are negative as
    // a signed char and would fail the < 0x20 test. As unsigned they are 0xE2 and so on, and they
    // pass.
    for (const char c : first) {
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << shown << "\n" << first;
    }
  }
}

// Unlike the table above, these compare the whole first line of stderr, not a fragment.
TEST_F(Cli, MessagesQuoteWhatWasTypedAndNameTheCommands) {
  // Requires status 2 and returns stderr up to its first newline, which is the whole of stderr if
  // there is none.
  const auto message = [&](const std::string& arguments) {
    const Outcome o = Run(arguments);
    EXPECT_EQ(o.status, 2) << arguments;
    return o.err.substr(0, o.err.find('\n'));
  };
  EXPECT_EQ(message("best --n 5..10 --k 99999999999999999999"),
            "circscan: --k: '99999999999999999999' is too large");
  EXPECT_EQ(message("largest --diameter 2 --k ''"),
            "circscan: --k is given empty; it takes a whole number");
  EXPECT_EQ(message("largest --diameter 2 --k 2x"), "circscan: --k: '2x' is not a whole number");
  EXPECT_EQ(message("largest --diameter 2 --degree ''"),
            "circscan: --degree is given empty; it takes a whole number");
  EXPECT_EQ(message("largest --diameter 2"),
            "circscan: largest needs one of --k K (degree at most 2K) and --degree D");
  EXPECT_EQ(message("best --n 5..10 --k 0"), "circscan: --k must be at least 1");
  EXPECT_EQ(message("best --n 5..10 --k 2 --shard '' --format json"),
            "circscan: --shard is given empty; it takes a part like 2/8 (1 <= I <= M)");
  // An option-like word such as "--frobnicate" in the command position gets the same "not a
  // command" line as a misspelt command.
  for (const char* word : {"bst", "help", "--frobnicate"}) {
    EXPECT_EQ(message(std::string(word) + " --n 5"),
              "circscan: '" + std::string(word) +
                  "' is not a command; the commands are best, largest, analyze, routes and merge");
  }
  EXPECT_EQ(message(""),
            "circscan: a command is required: best, largest, analyze, routes or merge");
  // A sign with no digits after it, a doubled sign and a trailing sign are all refused. "+5 -3",
  // just below, shows that a single sign before the digits is accepted.
  for (const char* list : {"+-5", "+", "5+"}) {
    EXPECT_EQ(message(std::string("analyze 37 '") + list + "'"),
              "circscan: generators: '" + std::string(list) +
                  "' is not a list of whole numbers like \"1 5 11\"");
  }
  EXPECT_EQ(Run("analyze 37 '+5 -3'").status, 0);
  // analyze takes the vertex counts its help names, and no others.
  EXPECT_EQ(Run("analyze 2 1").status, 0);
  EXPECT_EQ(message("analyze 1000001 1"), "circscan: N must be between 2 and 1000000");
}

TEST_F(Cli, HelpAndVersion) {
  const Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("circscan best --n 5..200 --k 2"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("N runs from 3 to 1000000 (analyze and routes: 2 to 1000000)"),
            std::string::npos);
  const Outcome bestHelp = Run("best --help");
  EXPECT_EQ(bestHelp.status, 0);
  EXPECT_NE(bestHelp.out.find("--shard"), std::string::npos);
  EXPECT_NE(bestHelp.out.find("(3 to 1000000)"), std::string::npos) << bestHelp.out;
  for (const char* flag : {"--ring", "--all"}) {
    EXPECT_NE(bestHelp.out.find(flag), std::string::npos) << bestHelp.out;
  }
  EXPECT_NE(Run("largest --help").out.find("--ring"), std::string::npos);
  EXPECT_NE(Run("analyze --help").out.find("(2 to 1000000)"), std::string::npos);
  // Writes to /dev/full fail with ENOSPC. Status 1 means the program noticed that its help or
  // version text was not written, instead of reporting success.
  for (const char* arguments : {"--help", "best --help", "--version"}) {
    const int status = std::system(
        (std::string("'") + CIRCSCAN_PATH + "' " + arguments + " >/dev/full 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << arguments;
  }
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("circscan ", 0), 0u);
}

TEST_F(Cli, ResultsGoToStdoutAndNothingToAStderrThatIsNotATerminal) {
  const Outcome o = Run("best --n 5..9 --k 2 --format csv --threads 2");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  // With stderr redirected to a file, a successful run writes nothing there, and the CSV begins
  // with its header line.
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "n,k,by,generators,diameter,average,optimal_sets");
  const Outcome a = Run("analyze 8 \"1 2\"");
  EXPECT_EQ(a.status, 0);
  // In C8 with generators 1 and 2, the vertices 1, 2, 6 and 7 are one hop away and 3, 4 and 5 are
  // two hops away. That gives (4·1 + 3·2) / 7 = 10/7 = 1.42857. The average is over the seven
  // vertices other than 0; over all eight it would be 1.25.
  EXPECT_NE(a.out.find("average     1.42857\n"), std::string::npos) << a.out;
}

// The three formats carry the same routes; the generators are read as
// analyze reads them, and the table is streamed whole.
TEST_F(Cli, RoutesWritesTheSameRowsInEveryFormat) {
  // -999000 is 1000 modulo 1000000, and the repeated 1 adds no column: each row's steps hold two
  // counts. 2000 is two steps of -999000, since 2·(-999000) = -1998000 ≡ 2000. 1999 and 2001 add
  // -1 or +1 to that, giving 3 hops.
  const Outcome csv = Run("routes 1000000 '1 -999000 1' --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.err, "");
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "destination,hops,steps");
  // The header plus one row for each destination 0 through 999999 is 1000001 newlines, all of
  // which must reach the file.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1000001);
  EXPECT_NE(csv.out.find("\n999999,1,-1 0\n"), std::string::npos);
  EXPECT_NE(csv.out.find("\n1999,3,-1 2\n2000,2,0 2\n2001,3,1 2\n"), std::string::npos);
  const Outcome table = Run("routes 13 '1 5'");
  // 18 is 5 modulo 13, and the list is given in the other order. The JSON is still compared with
  // the table's "+-1 +-5" columns in that order, so both inputs must be read as the same
  // generators 1 and 5.
  const Outcome json = Run("routes 13 '18 1' --format json");
  ASSERT_EQ(table.status, 0);
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "destination  hops  +-1  +-5");
  std::istringstream rows(table.out.substr(table.out.find('\n') + 1));
  std::istringstream lines(json.out);
  std::string line;
  int t = 0;
  // The table rows are parsed as numbers until the stream fails at the end. Each row must equal
  // the JSON line at the same position, and t counts the 13 destinations 0 through 12.
  for (int destination, hops, x1, x5; rows >> destination >> hops >> x1 >> x5; ++t) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(destination, t);
    EXPECT_EQ(line, "{\"destination\":" + std::to_string(t) + ",\"hops\":" + std::to_string(hops) +
                        ",\"steps\":[" + std::to_string(x1) + "," + std::to_string(x5) + "]}");
  }
  EXPECT_EQ(t, 13);
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(Cli, ThreeShardFilesMergeIntoTheSingleRunByteForByte) {
  for (const std::string& search : {std::string("best --n 5..70 --k 2 --by average"),
                                    std::string("largest --k 3 --diameter 2..3"),
                                    std::string("best --n 20..50 --k 3 --by average --ring --all"),
                                    std::string("largest --k 3 --diameter 2..4 --ring"),
                                    std::string("largest --degree 7 --diameter 2..3"),
                                    std::string("largest --degree 5 --diameter 2..5 --ring")}) {
    std::string files;
    for (int i = 1; i <= 3; ++i) {
      // Each search is split into three parts, written to files, and merged below in every format;
      // the merge must equal the unsharded run byte for byte.
      const Outcome part = Run(search + " --format json --shard " + std::to_string(i) + "/3");
      ASSERT_EQ(part.status, 0) << part.err;
      const fs::path file = dir_ / ("part" + std::to_string(i) + ".json");
      std::ofstream(file, std::ios::binary) << part.out;
      files += " '" + file.string() + "'";
    }
    for (const char* format : {"table", "csv", "json"}) {
      const Outcome single = Run(search + " --format " + std::string(format));
      const Outcome merged = Run("merge" + files + " --format " + std::string(format));
      ASSERT_EQ(merged.status, 0) << merged.err;
      EXPECT_EQ(merged.out, single.out) << search << " " << format;
    }
    // Every unit of every part searched again: the same output, nothing more.
    const Outcome verified = Run("merge" + files + " --verify 1000000");
    ASSERT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, Run(search).out) << search;
    EXPECT_EQ(verified.err, "") << search;
    // One part of three is refused with status 2, and nothing is printed.
    const Outcome incomplete = Run("merge '" + (dir_ / "part1.json").string() + "'");
    EXPECT_EQ(incomplete.status, 2);
    EXPECT_EQ(incomplete.out, "");
  }
}

// An even degree is the search by k, with the same output and the same
// files; an odd one is a search of its own, whose checkpoint the even one
// refuses.
TEST_F(Cli, AnEvenDegreeIsTheSearchByKAndAnOddOneASearchOfItsOwn) {
  // The third entry appends --shard 2/3 after "json", so the shard files of degree 6 and of k 3
  // must also be identical.
  for (const char* format : {"table", "csv", "json --shard 2/3"}) {
    const Outcome byK = Run("largest --k 3 --diameter 2..4 --format " + std::string(format));
    ASSERT_EQ(byK.status, 0) << byK.err;
    EXPECT_EQ(Run("largest --degree 6 --diameter 2..4 --format " + std::string(format)).out,
              byK.out);
  }
  // Degree 7 has rows of its own, which no value of --k produces; the last column reports the
  // degree.
  EXPECT_EQ(Run("largest --degree 7 --diameter 2..4 --format csv").out,
            "k,diameter,n,generators,degree\n"
            "3,2,26,1 2 8 13,7\n"
            "3,3,76,1 27 31 38,7\n"
            "3,4,160,1 5 31 80,7\n");
  const fs::path checkpoint = dir_ / "checkpoint";
  const std::string odd = "largest --degree 5 --diameter 2..6 --checkpoint " + Quoted(checkpoint);
  const Outcome first = Run(odd);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, Run("largest --degree 5 --diameter 2..6").out);
  const std::string written = Slurp(checkpoint);
  EXPECT_NE(written.find("\"degree\":5"), std::string::npos) << written;
  // A second run over a finished checkpoint gives the same output and leaves the file byte for
  // byte as it was.
  EXPECT_EQ(Run(odd).out, first.out);
  EXPECT_EQ(Slurp(checkpoint), written);
  // --k 2 is degree 4, not 5, so the checkpoint is refused. The message quotes the stored search,
  // and the file stays unchanged.
  const Outcome even = Run("largest --k 2 --diameter 2..6 --checkpoint " + Quoted(checkpoint));
  EXPECT_EQ(even.status, 2);
  EXPECT_EQ(even.err.rfind("circscan: " + checkpoint.string() +
                               ": the checkpoint of another search (largest --diameter 2..6 "
                               "--degree 5)",
                           0),
            0u)
      << even.err;
  EXPECT_EQ(Slurp(checkpoint), written);
}

TEST_F(Cli, MergeRefusesACutFileAndADirectoryByName) {
  std::string files;
  for (int i = 1; i <= 2; ++i) {
    const Outcome part =
        Run("best --n 5..60 --k 2 --format json --shard " + std::to_string(i) + "/2");
    ASSERT_EQ(part.status, 0) << part.err;
    std::string text = part.out;
    // part.out ends in '\n'. Searching back from size - 2 finds the newline that ends the
    // second-to-last line, so the resize drops only the last line. For "a\nb\nT\n" (size 6) the
    // search finds index 3, and the text becomes "a\nb\n".
    if (i == 2) text.resize(text.rfind('\n', text.size() - 2) + 1);  // no trailer
    std::ofstream(dir_ / ("part" + std::to_string(i) + ".json"), std::ios::binary) << text;
  }
  const std::string part1 = "'" + (dir_ / "part1.json").string() + "'";
  const Outcome cut = Run("merge " + part1 + " '" + (dir_ / "part2.json").string() + "'");
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.out, "");
  EXPECT_NE(cut.err.find("part2.json:"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("ends without its trailer"), std::string::npos) << cut.err;

  // A directory passed in place of a shard file is named in the refusal.
  const Outcome folder = Run("merge " + part1 + " '" + dir_.string() + "'");
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find(": a directory, not a shard file"), std::string::npos) << folder.err;
}

TEST_F(Cli, ARunStoppedAtRandomMomentsAndResumedPrintsTheUninterruptedOutput) {
  // A fixed seed makes the sleep lengths the same on every run of the test.
  std::mt19937 random(20261209);
  // The moments are drawn within the first third of the uninterrupted run,
  // so that they fall inside the search however fast it becomes.
  for (const std::string search :
       {"best --n 300..600 --k 3 --by average --threads 2",
        "largest --k 5 --diameter 2..3 --threads 2",
        "best --n 300..600 --k 3 --ring --all --threads 2",
        "best --n 5..800 --k 3 --by average --shard 2/3 --format json --threads 2"}) {
    const auto started = std::chrono::steady_clock::now();
    const Outcome single = Run(search);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
    ASSERT_EQ(single.status, 0) << single.err;
    // The sleeps fall between took/20 and took/3 milliseconds, with floors of 5 and 10. For a 600
    // ms run that is 30 to 200 ms; for a 60 ms run it is 5 to 20 ms.
    std::uniform_int_distribution<long> moment(std::max<long>(5, took / 20),
                                               std::max<long>(10, took / 3));
    const std::string resumable = search + " --checkpoint " + Quoted(dir_ / "checkpoint");
    // Starts each search without a checkpoint, so the attempts below build one up across their
    // stops.
    fs::remove(dir_ / "checkpoint");
    int stopped = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
      const pid_t pid = Start(resumable);
      std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
      // Even attempts use SIGKILL, which gives the program no chance to act; odd attempts use
      // SIGTERM, which it can handle.
      const int signal = attempt % 2 == 0 ? SIGKILL : SIGTERM;
      kill(pid, signal);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      // A run that completed before the signal arrived ends the attempts early; only stopped runs
      // are counted.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // it finished first
      ++stopped;
      // A SIGTERM that comes before the handlers are set, while the program
      // loads, ends it as it ended it before.
      EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
                  (signal == SIGTERM && WIFEXITED(status) && WEXITSTATUS(status) == 143))
          << search << " " << status;
      // A stopped run must print no partial result: output appears only when the search is done.
      EXPECT_EQ(Slurp(dir_ / "out"), "") << search;
    }
    // At least two of the six attempts must actually interrupt the search, or the resume path is
    // not tested.
    EXPECT_GE(stopped, 2) << search;
    const Outcome resumed = Run(resumable);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.out, single.out) << search;
    EXPECT_EQ(resumed.err, "") << search;
    // Everything is in the checkpoint now: a third run searches nothing more.
    const std::string finished = Slurp(dir_ / "checkpoint");
    EXPECT_EQ(Run(resumable).out, single.out) << search;
    EXPECT_EQ(Slurp(dir_ / "checkpoint"), finished) << search;
  }
}

TEST_F(Cli, ACheckpointThatCannotBeWrittenStopsTheRunAndStillResumes) {
  const std::string search = "best --n 5..120 --k 3";
  const fs::path checkpoint = dir_ / "checkpoint";
  // A file size limit makes an append fail after a few records, like a full disk,
  // and leaves the record it cut short torn: the resumed run must drop it.
  const std::string command = "trap '' XFSZ; ulimit -f 2; exec '" + std::string(CIRCSCAN_PATH) +
                              "' " + search + " --checkpoint " + Quoted(checkpoint) + " >" +
                              Quoted(dir_ / "out") + " 2>" + Quoted(dir_ / "err");
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  // Exit status 1 marks a failed write, as distinct from status 2 for a refused invocation.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(Slurp(dir_ / "out"), "");
  EXPECT_EQ(
      Slurp(dir_ / "err").rfind("circscan: " + checkpoint.string() + ": cannot be written: ", 0),
      0u)
      << Slurp(dir_ / "err");
  const Outcome resumed = Run(search + " --checkpoint " + Quoted(checkpoint));
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.out, Run(search).out);
}

TEST_F(Cli, AForeignOrDamagedCheckpointIsRefusedByNameAndLeftAlone) {
  const fs::path checkpoint = dir_ / "checkpoint";
  const std::string search = "best --n 20..60 --k 2 --checkpoint " + Quoted(checkpoint);
  ASSERT_EQ(Run(search).status, 0);
  const std::string written = Slurp(checkpoint);
  // Overwrites the checkpoint with the given text, then requires status 2, empty stdout, and a
  // message that begins with the path followed by the given words. The file must keep exactly that
  // text afterward.
  const auto refused = [&](const std::string& arguments, const std::string& text,
                           const std::string& message) {
    std::ofstream(checkpoint, std::ios::binary | std::ios::trunc) << text;
    const Outcome o = Run(arguments);
    EXPECT_EQ(o.status, 2) << arguments;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("circscan: " + checkpoint.string() + message, 0), 0u) << o.err;
    EXPECT_EQ(Slurp(checkpoint), text);
  };
  // Only the top of --n differs. The message quotes the stored search with "--by diameter"
  // although the command gave no --by, so the stored search includes the default.
  refused("best --n 20..61 --k 2 --checkpoint " + Quoted(checkpoint), written,
          ": the checkpoint of another search (best --n 20..60 --k 2 --by diameter)");
  refused("best --n 20..60 --k 2 --shard 1/2 --format json --checkpoint " + Quoted(checkpoint),
          written, ": the checkpoint of another search");
  refused("largest --k 2 --diameter 2..3 --checkpoint " + Quoted(checkpoint), written,
          ": the checkpoint of another search");
  for (const char* flags : {" --ring", " --all"}) {
    refused(search + flags, written, ": the checkpoint of another search");
  }
  std::string edited = written;
  // "\"optimal_sets\":" is 15 characters long, so a "1" goes in just before the value, turning a
  // count of 3 into 13. Only the prefix "path:" is checked.
  edited.replace(edited.find("\"optimal_sets\":") + 15, 0, "1");
  refused(search, edited, ":");
  refused(search, "{\"n\":5}\n", ":1: not a circscan checkpoint");
  // A directory given as the checkpoint is refused before any search is run.
  const Outcome folder = Run("best --n 20..60 --k 2 --checkpoint " + Quoted(dir_));
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find(": a directory, not a checkpoint file"), std::string::npos);
}

// Every fault the hostile tester found, one row each: the command (through
// bash, with {dir} the test's folder, which holds a FIFO named fifo), the
// status it must end with, and what stdout and stderr must hold.
TEST_F(Cli, WhatTheHostileTesterFoundEndsCleanly) {
  // The FIFO lets the rows show that a named pipe is refused both as a checkpoint and as a merge
  // input.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string command;
    int status;
    std::string out;  // a fragment of stdout ("" : stdout must be empty)
    std::string err;  // a fragment of stderr ("" : stderr must be empty)
  };
  const std::string cs = std::string("'") + CIRCSCAN_PATH + "'";
  const std::vector<Case> cases = {
      // Answers a formula gives, in O(1) memory, where the walk took N^2 bits.
      {cs + " largest --k 1 --diameter 200000", 0, "400001  1", ""},
      {cs + " largest --k 1 --diameter 499999 --format csv", 0, "1,499999,999999,1,2\n", ""},
      {cs + " largest --k 200000 --diameter 1 --format csv", 0, "200000,1,400001,1 2 3 ", ""},
      {cs + " largest --k 499999 --diameter 1 --format json", 0, "\"n\":999999", ""},
      {cs + " largest --degree 3 --diameter 200000", 0, "800000  1 400000", ""},
      {cs + " largest --k 1 --diameter 200000 --checkpoint {dir}/k1 && grep -c chain {dir}/k1", 0,
       "\n1\n", ""},
      // A question whose walk cannot fit is refused before any work.
      {"ulimit -v 400000; " + cs + " largest --k 2 --diameter 700", 2, "",
       "circscan: diameter 700 with degree 4 needs about "},
      // An empty or non-regular checkpoint, and non-regular merge inputs.
      {cs + " best --n 5..10 --k 2 --checkpoint ''", 2, "",
       "circscan: --checkpoint: an empty name names no file\n"},
      {cs + " largest --k 2 --diameter 2 --checkpoint ''", 2, "", "an empty name"},
      {cs + " best --n 5..10 --k 2 --shard 1/2 --format json --checkpoint ''", 2, "",
       "an empty name"},
      {cs + " largest --k 2 --diameter 2..3 --shard 2/2 --format json --checkpoint ''", 2, "",
       "an empty name"},
      {cs + " best --n 5..10 --k 2 --checkpoint /dev/stdout", 2, "",
       "/dev/stdout: the file the output goes to, not a checkpoint file of its own"},
      {cs + " best --n 5..10 --k 2 --checkpoint {dir}/fifo", 2, "",
       "fifo: a FIFO (named pipe), not a checkpoint file"},
      {cs + " largest --k 2 --diameter 2 --checkpoint /dev/null", 2, "",
       "/dev/null: a character device, not a checkpoint file"},
      {cs + " merge {dir}/fifo", 2, "", "fifo: a FIFO (named pipe), not a shard file"},
      {cs + " merge /dev/null", 2, "", "/dev/null: a character device, not a shard file"},
      // Rows stream in order of N, and a reader gone away ends the run as
      // SIGPIPE ends cat: status 141, no word.
      {cs + " best --n 5..100000 --k 2 --format csv | head -2; exit ${PIPESTATUS[0]}", 141,
       "optimal_sets\n5,2,diameter,1 2,1,1.00000,1\n", ""},
      {cs + " best --n 5..100000 --k 2 --format json | head -1; exit ${PIPESTATUS[0]}", 141,
       "{\"n\":5,", ""},
      {cs + " largest --k 3 --diameter 2..9 --format csv | head -2; exit ${PIPESTATUS[0]}", 141,
       "3,2,21,1 2 8,6\n", ""},
      {cs + " best --n 5..3000 --k 2 | head -1; exit ${PIPESTATUS[0]}", 141, "optimal_sets", ""},
      {cs + " routes 1000000 '1 77 5000' | head -1; exit ${PIPESTATUS[0]}", 141, "destination", ""},
  };
  // Copied by value, so the placeholder can be replaced without touching the const vector.
  for (Case c : cases) {
    if (!kAddressLimitsHold && c.command.starts_with("ulimit -v")) continue;
    for (std::string* text : {&c.command}) {
      for (std::size_t at; (at = text->find("{dir}")) != std::string::npos;) {
        text->replace(at, 5, dir_.string());
      }
    }
    // Writing the command to a script keeps its own quoting intact. The outer redirections capture
    // everything the script prints, including what head passes on.
    const std::string script = dir_ / "case.sh";
    std::ofstream(script) << c.command << '\n';
    const int raw = std::system(("bash " + Quoted(script) + " >" + Quoted(dir_ / "out") + " 2>" +
                                 Quoted(dir_ / "err") + " </dev/null")
                                    .c_str());
    // The script's exit status is the program's, through ${PIPESTATUS[0]} or the last command.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string out = Slurp(dir_ / "out");
    const std::string err = Slurp(dir_ / "err");
    EXPECT_EQ(status, c.status) << c.command << "\n" << err;
    if (c.out.empty()) {
      EXPECT_EQ(out, "") << c.command;
    } else {
      EXPECT_NE(out.find(c.out), std::string::npos) << c.command << "\n" << out.substr(0, 300);
    }
    if (c.err.empty()) {
      EXPECT_EQ(err, "") << c.command;
    } else {
      EXPECT_NE(err.find(c.err), std::string::npos) << c.command << "\n" << err;
      // One line, not the usage: the invocation itself is well formed.
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'),
                c.command.find("merge") == std::string::npos ? 1 : 2)
          << c.command << "\n"
          << err;
    }
  }
}

// A stop ends the slowest loops within a second (a search of 499999
// generators turns the ring half a million times per level) with the
// documented status, its checkpoint kept. The 5 s limit only catches a hang.
TEST_F(Cli, SigtermAndSigintEndASlowSearchAtOnce) {
  const fs::path checkpoint = dir_ / "checkpoint";
  for (const int signal : {SIGTERM, SIGINT}) {
    fs::remove(checkpoint);
    // One thread and a huge k keep the search running well past the 700 ms sleep, so the signal
    // lands inside its slowest loop.
    const pid_t pid =
        Start("best --n 1000000 --k 499999 --threads 1 --checkpoint " + Quoted(checkpoint));
    // Long enough for the program to have set its handlers and started searching.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    kill(pid, signal);
    const auto sent = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    // Polls every 10 ms so that a hang fails after 5 s instead of blocking the test run.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
      // Kills and reaps a process that did not stop, so that it does not outlive the test.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "still running 5 s after signal " << signal;
    }
    // The program exits normally with 128 + signal (143 for SIGTERM, 130 for SIGINT) instead of
    // being ended by the signal.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_EQ(Slurp(dir_ / "out"), "");
    EXPECT_NE(Slurp(dir_ / "err").find("keeps the finished work"), std::string::npos);
    // The kept checkpoint starts with its header object, so a later run can resume from it.
    EXPECT_EQ(Slurp(checkpoint).rfind("{\"circscan_checkpoint\":", 0), 0u);
  }
}

}  // namespace
