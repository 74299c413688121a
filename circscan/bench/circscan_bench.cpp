// The searches the README quotes, called directly: the best pairs of
// generators for N = 5..150 (what the NetworkX scan is measured against), the
// records of `largest` beside the first search (circscan::reference) and
// the walk before the slack bound (circscan::previous), the best sets by
// average beside the first search and the search by diameter, the
// questions whose cost must follow the number of classes searched, and one
// circulant's distances at growing N. Times are the whole process's CPU time
// and the wall time, since the searches run on all of oneTBB's threads.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "best/ring_search.h"
#include "reference/plain_search.h"
#include "reference/previous_largest.h"
#include "reference/reference_search.h"
#include "routes.h"
#include "routes_report.h"
#include "search.h"

namespace circscan {
namespace {

void BM_BestPairsUpTo150(benchmark::State& state) {
  const By by = state.range(0) == 0 ? By::kDiameter : By::kAverage;
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({5, 150, 2, by, {}}));
}
BENCHMARK(BM_BestPairsUpTo150)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BestTriplesUpTo100(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({5, 100, 3, By::kAverage, {}}));
}
BENCHMARK(BM_BestTriplesUpTo100)->Unit(benchmark::kMillisecond);

// Arguments: k, the diameter, and the search: 0 the current one, 1 the first
// search, 2 the walk before the slack bound (circscan::previous).
std::vector<LargestRow> LargestBy(std::int64_t search, const LargestQuery& query) {
  if (search == 1) return reference::FindLargest(query);
  if (search == 2) return previous::FindLargest(query);
  return FindLargest(query);
}

void BM_Largest(benchmark::State& state) {
  const auto k = static_cast<std::int32_t>(state.range(0));
  const auto d = static_cast<std::int32_t>(state.range(1));
  std::int32_t found = 0;
  for (auto _ : state) {
    const auto rows = LargestBy(state.range(2), {k, d, d, {}});
    found = rows.empty() ? 0 : rows.front().n;
  }
  state.SetLabel("N = " + std::to_string(found));
}
BENCHMARK(BM_Largest)
    ->ArgNames({"k", "d", "search"})
    ->Args({3, 7, 0})
    ->Args({3, 7, 1})
    ->Args({4, 4, 0})
    ->Args({4, 4, 1})
    ->Args({4, 4, 2})
    ->Args({5, 3, 0})
    ->Args({5, 3, 1})
    ->Args({5, 3, 2})
    ->Args({4, 5, 0})
    ->Args({4, 5, 1})
    ->Args({4, 5, 2})
    ->Args({4, 6, 0})
    ->Args({4, 6, 2})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// Arguments: the last N, k, and 1 for the first search.
void BM_BestByDiameter(benchmark::State& state) {
  const auto nTo = static_cast<std::int32_t>(state.range(0));
  const auto k = static_cast<std::int32_t>(state.range(1));
  const BestQuery query{5, nTo, k, By::kDiameter, {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.range(2) == 1 ? reference::FindBest(query) : FindBest(query));
  }
}
BENCHMARK(BM_BestByDiameter)
    ->ArgNames({"to", "k", "reference"})
    ->Args({300, 3, 0})
    ->Args({300, 3, 1})
    ->Args({1000, 3, 0})
    ->Args({1000, 3, 1})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The search by average beside the first search (what `--by average` ran
// before its bound) and beside the search by diameter, on the same range.
// Arguments: the first and last N, k, and the search: 0 by average, 1 the
// first search by average, 2 by diameter.
void BM_BestSideBySide(benchmark::State& state) {
  const auto nFrom = static_cast<std::int32_t>(state.range(0));
  const auto nTo = static_cast<std::int32_t>(state.range(1));
  const auto k = static_cast<std::int32_t>(state.range(2));
  const auto search = state.range(3);
  const BestQuery query{nFrom, nTo, k, search == 2 ? By::kDiameter : By::kAverage, {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(search == 1 ? reference::FindBest(query) : FindBest(query));
  }
}
BENCHMARK(BM_BestSideBySide)
    ->ArgNames({"from", "to", "k", "search"})
    ->Args({8471, 8473, 3, 0})
    ->Args({8471, 8473, 3, 1})
    ->Args({8471, 8473, 3, 2})
    ->Args({839, 841, 4, 0})
    ->Args({839, 841, 4, 1})
    ->Args({839, 841, 4, 2})
    ->Args({10, 160, 5, 0})
    ->Args({10, 160, 5, 1})
    ->Args({10, 160, 5, 2})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The seconds of runs of `best` that a row takes at least.
constexpr double kShortRun = 2;

// One run of `best`: its rows, and the CPU and wall seconds it took.
struct TimedRun {
  std::vector<BestRow> rows;
  double cpu = 0;
  double wall = 0;
};
TimedRun TimeBest(const BestQuery& query) {
  const auto start = std::chrono::steady_clock::now();
  const double before = CpuSeconds();
  TimedRun run{FindBest(query)};
  run.cpu = CpuSeconds() - before;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

// A row's question from its arguments: k, the first and last N, 1 for ring
// sets only, 1 by diameter (0 by average).
BestQuery RowQuery(const benchmark::State& state) {
  const By by = state.range(4) == 1 ? By::kDiameter : By::kAverage;
  return {static_cast<std::int32_t>(state.range(1)),
          static_cast<std::int32_t>(state.range(2)),
          static_cast<std::int32_t>(state.range(0)),
          by,
          {},
          state.range(3) == 1,
          false};
}

// `best` beside the plain exact search (plain_search.h) on the same question
// in the same run, on one thread: the CPU seconds of each, their ratio
// (plain / circscan), and the wall seconds of `best` (of its quickest run,
// where a run is short). A run whose rows differ fails. The rows of
// BM_BestAgainstPlainHeavy take minutes to hours of the plain search: a run
// without a filter leaves them out, and
// --benchmark_filter='AgainstPlainHeavy/k:5/from:300/' picks one.
void BM_BestAgainstPlain(benchmark::State& state) {
  const tbb::global_control control(tbb::global_control::max_allowed_parallelism, 1);
  const BestQuery query = RowQuery(state);
  double mine = 0;
  double theirs = 0;
  double wall = 0;
  for (auto _ : state) {
    // A run of a second or less moves by as much as a half from one run to
    // the next (this machine's two processors do not always run at one
    // speed): such runs are repeated for two seconds, and the least counts.
    TimedRun run;
    mine = wall = 1e300;
    for (double spent = 0; spent < kShortRun;) {
      run = TimeBest(query);
      mine = std::min(mine, run.cpu);
      wall = std::min(wall, run.wall);
      spent += run.wall;
    }
    const double before = CpuSeconds();
    const auto plainRows = plain::FindBest(query);
    theirs = CpuSeconds() - before;
    if (run.rows != plainRows) state.SkipWithError("the rows differ from the plain search's");
  }
  state.counters["circscan_s"] = mine;
  state.counters["plain_s"] = theirs;
  state.counters["ratio"] = mine > 0 ? theirs / mine : 0;
  state.counters["wall_s"] = wall;
}

// Every row of a grid four times: ring and all sets, by average and by diameter.
void Grid(benchmark::internal::Benchmark* b, const std::vector<std::vector<std::int64_t>>& ranges) {
  b->ArgNames({"k", "from", "to", "ring", "diameter"});
  for (const auto& r : ranges) {
    for (const std::int64_t ring : {1, 0}) {
      for (const std::int64_t diameter : {0, 1}) b->Args({r[0], r[1], r[2], ring, diameter});
    }
  }
  b->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);
}

BENCHMARK(BM_BestAgainstPlain)->Apply([](benchmark::internal::Benchmark* b) {
  Grid(b, {{2, 20000, 20001},
           {3, 2000, 2003},
           {4, 500, 502},
           {5, 200, 201},
           {6, 100, 101},
           {7, 60, 61},
           {8, 40, 41}});
});

// What the second thread gains: runs on one thread and on two in turn, for
// two seconds or more each, and the ratio of their least wall times. This
// machine's processors change speed for seconds at a time (a run of one
// thread takes 0.10 s, then 0.16 s for a while): a row timed on one thread
// before another on two read anything from 1.5 to 2.8. `busy` is the CPU
// time of the quickest run on two threads over its wall time (2 when
// neither thread waits), and `cpu_ratio` its CPU time over that of the
// quickest run on one: the work the second thread adds.
void BM_BestTwoThreadsAgainstOne(benchmark::State& state) {
  const BestQuery query = RowQuery(state);
  std::array<double, 2> wall{};
  std::array<double, 2> cpu{};
  for (auto _ : state) {
    std::array<double, 2> spent{};
    std::array<std::vector<BestRow>, 2> rows;
    wall = {1e300, 1e300};
    while (spent[0] < kShortRun || spent[1] < kShortRun) {
      for (std::size_t i = 0; i < 2; ++i) {
        const tbb::global_control control(tbb::global_control::max_allowed_parallelism, i + 1);
        TimedRun run = TimeBest(query);
        spent[i] += run.wall;
        if (run.wall < wall[i]) {
          wall[i] = run.wall;
          cpu[i] = run.cpu;
        }
        rows[i] = std::move(run.rows);
      }
    }
    if (rows[0] != rows[1]) state.SkipWithError("two threads print other rows than one");
  }
  state.counters["one_s"] = wall[0];
  state.counters["two_s"] = wall[1];
  state.counters["speedup"] = wall[0] / wall[1];
  state.counters["busy"] = cpu[1] / wall[1];
  state.counters["cpu_ratio"] = cpu[1] / cpu[0];
}
BENCHMARK(BM_BestTwoThreadsAgainstOne)->Apply([](benchmark::internal::Benchmark* b) {
  Grid(b, {{3, 2000, 2003}, {4, 1000, 1000}, {5, 300, 300}, {8, 100, 100}});
});

BENCHMARK(BM_BestAgainstPlain)
    ->Name("BM_BestAgainstPlainHeavy")
    ->Apply([](benchmark::internal::Benchmark* b) {
      Grid(b, {{2, 100000, 100000},
               {2, 1000000, 1000000},
               {3, 8471, 8473},
               {4, 1000, 1000},
               {4, 3000, 3000},
               {5, 300, 300},
               {5, 700, 700},
               {5, 1640, 1650},
               {5, 2615, 2615},
               {6, 130, 130},
               {6, 300, 300},
               {7, 150, 150},
               {8, 100, 100}});
    });

// Questions with one class of sets: their cost is that of one search.
void BM_BestOneSetOfHalfN(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({n, n, n / 2, By::kDiameter, {}}));
}
BENCHMARK(BM_BestOneSetOfHalfN)
    ->Arg(16000)
    ->Arg(64000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BestOneGenerator(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({n, n, 1, By::kDiameter, {}}));
}
BENCHMARK(BM_BestOneGenerator)
    ->Arg(100000)
    ->Arg(1000000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One large N with three generators: the classes times one search each.
void BM_BestOneLargeN(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({n, n, 3, By::kDiameter, {}}));
}
BENCHMARK(BM_BestOneLargeN)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Two generators at large N, where each set's D and sum come from the
// lattice (pair_lattice.h): the cost follows the number of sets, N/2 for the
// ring. Arguments: N, 1 by average (0 by diameter), 1 for ring sets only.
void BM_BestPairLargeN(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const By by = state.range(1) == 1 ? By::kAverage : By::kDiameter;
  const bool ring = state.range(2) == 1;
  for (auto _ : state) benchmark::DoNotOptimize(FindBest({n, n, 2, by, {}, ring, false}));
}
BENCHMARK(BM_BestPairLargeN)
    ->ArgNames({"n", "average", "ring"})
    ->Args({50000, 1, 1})
    ->Args({1000000, 1, 1})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 0, 1})
    ->Args({1000000, 0, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same generator many times costs what it costs once.
void BM_AnalyzeRepeatedGenerator(benchmark::State& state) {
  const std::vector<std::int32_t> generators(static_cast<std::size_t>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(Analyze(1000000, generators, nullptr));
}
BENCHMARK(BM_AnalyzeRepeatedGenerator)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

// One complete search without a ceiling; the argument is N.
void BM_OneRingSearch(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  RingSearch search(n, 3);
  const std::vector<std::int32_t> set{1, 46, 56};
  for (auto _ : state) benchmark::DoNotOptimize(search.Run(set, {}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneRingSearch)->Arg(515)->Arg(4096)->Arg(65536);

// The routing table of N = 1,000,000, every row written as CSV; the argument
// is the number of generators (1, 77, 5000, ... in turn).
void BM_RoutesOfAMillion(benchmark::State& state) {
  const std::vector<std::int32_t> all{1, 77, 5000, 123457, 400000};
  const std::vector<std::int32_t> generators(all.begin(), all.begin() + state.range(0));
  std::size_t written = 0;
  for (auto _ : state) {
    const auto table = RouteTable::Build(1000000, generators, nullptr);
    WriteRoutes(*table, Format::kCsv, [&](std::string_view piece) { written += piece.size(); });
  }
  benchmark::DoNotOptimize(written);
}
BENCHMARK(BM_RoutesOfAMillion)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace circscan

// As BENCHMARK_MAIN, but a run without a filter leaves the heavy rows out.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "." || filter == "all") benchmark::SetBenchmarkFilter("-Heavy");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
