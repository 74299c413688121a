// The compiled core of the Python module: circscan's searches and checks,
// taking and returning plain Python values. The package around it
// (circscan/__init__.py) reads Python's argument conventions and builds the
// record types.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <tbb/global_control.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "interruptible.h"
#include "query.h"
#include "query_checks.h"
#include "routes.h"
#include "run_limits.h"
#include "search.h"

namespace py = pybind11;

namespace circscan::python {
namespace {

// Unwraps a checked value. When it holds a QueryError, it raises Python's ValueError with that
// error's message instead.
template <typename T>
T Take(Checked<T> checked) {
  if (const auto* error = std::get_if<QueryError>(&checked)) throw py::value_error(error->message);
  return std::get<T>(std::move(checked));
}

// With no count given, it returns null and TBB's default parallelism stands. Otherwise the
// returned global_control caps parallelism only while it lives, so callers keep it in a local
// across the search.
std::unique_ptr<tbb::global_control> LimitThreads(std::optional<std::int64_t> threads) {
  if (!threads) return nullptr;
  const std::int32_t checked = Take(CheckThreads(*threads));
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                               static_cast<std::size_t>(checked));
}

By ReadBy(const std::string& by) { return Take(CheckBy(by)); }

using BestTuple = std::tuple<std::int32_t, std::int32_t, std::string, std::vector<std::int32_t>,
                             std::int32_t, std::int64_t, std::uint64_t>;
using LargestTuple =
    std::tuple<std::int32_t, std::int32_t, std::int32_t, std::vector<std::int32_t>, std::int32_t>;
using AnalysisTuple = std::tuple<std::int32_t, std::vector<std::int32_t>, std::vector<std::int32_t>,
                                 std::int32_t, std::int64_t>;

std::vector<BestTuple> Best(const RangeInput& n, std::int64_t k, const std::string& by,
                            std::optional<std::int64_t> threads, const py::object& onProgress,
                            bool ring, bool all) {
  // ring and all are set after the check, because CheckBest reads only the range, k and the
  // ordering.
  BestQuery query = Take(CheckBest(n, k, ReadBy(by)));
  query.ring = ring;
  query.all = all;
  const auto limit = LimitThreads(threads);
  const auto rows =
      RunInterruptibly([&](const RunHooks& hooks) { return FindBest(query, hooks); }, onProgress);
  std::vector<BestTuple> out;
  const auto add = [&](const BestRow& r) {
    // Every tuple repeats the by string as the caller passed it.
    out.emplace_back(r.n, r.k, by, r.generators, r.diameter, r.sum, r.optimalSets);
  };
  for (const BestRow& r : rows) {
    // With all set, ForEachOptimalRow may call add several times for one row, so out can hold more
    // tuples than rows.
    if (all) {
      ForEachOptimalRow(r, ring, add);
    } else {
      add(r);
    }
  }
  return out;
}

// By k, or by degree when one is given.
std::vector<LargestTuple> Largest(std::int64_t k, const RangeInput& diameter,
                                  std::optional<std::int64_t> threads, const py::object& onProgress,
                                  bool ring, std::optional<std::int64_t> degree) {
  // When a degree is given, k is never read, and the degree and the diameter range go to
  // CheckLargestDegree instead.
  LargestQuery query =
      Take(degree ? CheckLargestDegree(*degree, diameter) : CheckLargest(k, diameter));
  query.ring = ring;
  // Checked before any thread limit is set or the search starts. A missing thread count is passed
  // as 0. A reported problem becomes Python's MemoryError carrying the returned message.
  if (const auto problem = LargestMemoryProblem(query, threads.value_or(0))) {
    PyErr_SetString(PyExc_MemoryError, problem->c_str());
    throw py::error_already_set();
  }
  const auto limit = LimitThreads(threads);
  const auto rows = RunInterruptibly(
      [&](const RunHooks& hooks) { return FindLargest(query, hooks); }, onProgress);
  std::vector<LargestTuple> out;
  for (const LargestRow& r : rows) {
    out.emplace_back(r.k, r.diameter, r.n, r.generators, r.degree());
  }
  return out;
}

AnalysisTuple AnalyzeOne(std::int64_t n, const std::vector<std::int64_t>& generators,
                         const std::string& generatorsText) {
  const std::int32_t vertexCount = Take(CheckVertexCount(n));
  const auto checked = Take(CheckGenerators(generators, generatorsText));
  // Analyze reports failure by returning nothing and filling error. The ValueError is raised only
  // after the release scope ends, because raising it needs the GIL.
  std::string error;
  std::optional<Analysis> a;
  {
    // Other Python threads can run during the analysis. Unlike the searches, it runs on the
    // calling thread with no stop hook.
    const py::gil_scoped_release release;
    a = Analyze(vertexCount, checked, &error);
  }
  if (!a) throw py::value_error(error);
  return {a->n, a->generators, a->distances, a->diameter, a->sum};
}

// The hops to each destination 0..n-1, and their step counts in one flat list
// of k per destination, so that a million routes cost two lists, not a
// million small ones.
std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> Routes(
    std::int64_t n, const std::vector<std::int64_t>& generators,
    const std::string& generatorsText) {
  const std::int32_t vertexCount = Take(CheckVertexCount(n));
  const auto checked = Take(CheckGenerators(generators, generatorsText));
  std::string error;
  std::vector<std::int32_t> hops;
  std::vector<std::int32_t> steps;
  {
    const py::gil_scoped_release release;
    const auto table = RouteTable::Build(vertexCount, checked, &error);
    // Each destination t owns k step counts starting at t*k, which Route fills while returning the
    // hop count. For example, with k = 3, destination 2 writes steps[6..8].
    if (table) {
      const std::size_t k = table->generators().size();
      hops.resize(static_cast<std::size_t>(vertexCount));
      steps.resize(hops.size() * k);
      for (std::int32_t t = 0; t < vertexCount; ++t) {
        const auto row = static_cast<std::size_t>(t);
        hops[row] = table->Route(t, std::span(steps).subspan(row * k, k));
      }
    }
  }
  // hops is filled only when Build returned a table, so an empty list is treated as Build's
  // failure and reported with its message.
  if (hops.empty()) throw py::value_error(error);
  return {std::move(hops), std::move(steps)};
}

// Packs the bounds and their source text into the RangeInput that the checks read.
RangeInput MakeRange(std::int64_t first, std::int64_t last, std::string text) {
  return {first, last, std::move(text)};
}

}  // namespace
}  // namespace circscan::python

// Python passes ranges as three flat arguments, which best and largest rebuild with MakeRange.
// ring and all default to false, and degree defaults to None.
PYBIND11_MODULE(_circscan, m) {
  using namespace circscan::python;
  m.doc() = "circscan's searches in C++; use the circscan package, which wraps them.";
  // Exposes the vertex count bounds to the Python package.
  m.attr("MIN_VERTEX_COUNT") = circscan::kMinVertexCount;
  m.attr("MAX_VERTEX_COUNT") = circscan::kMaxVertexCount;
  m.def(
      "best",
      [](std::int64_t first, std::int64_t last, std::string text, std::int64_t k,
         const std::string& by, std::optional<std::int64_t> threads, const py::object& onProgress,
         bool ring, bool all) {
        return Best(MakeRange(first, last, std::move(text)), k, by, threads, onProgress, ring, all);
      },
      "best(n_first, n_last, n_text, k, by, threads, on_progress, ring, all) -> list of tuples",
      py::arg("n_first"), py::arg("n_last"), py::arg("n_text"), py::arg("k"), py::arg("by"),
      py::arg("threads"), py::arg("on_progress"), py::arg("ring") = false, py::arg("all") = false);
  m.def(
      "largest",
      [](std::int64_t k, std::int64_t first, std::int64_t last, std::string text,
         std::optional<std::int64_t> threads, const py::object& onProgress, bool ring,
         std::optional<std::int64_t> degree) {
        return Largest(k, MakeRange(first, last, std::move(text)), threads, onProgress, ring,
                       degree);
      },
      "largest(k, d_first, d_last, d_text, threads, on_progress, ring, degree) -> list of "
      "tuples; with a degree, k is not read",
      py::arg("k"), py::arg("d_first"), py::arg("d_last"), py::arg("d_text"), py::arg("threads"),
      py::arg("on_progress"), py::arg("ring") = false, py::arg("degree") = py::none());
  m.def("analyze", &AnalyzeOne, "analyze(n, generators, generators_text) -> tuple");
  m.def("routes", &Routes, "routes(n, generators, generators_text) -> (hops, flat steps)");
}
