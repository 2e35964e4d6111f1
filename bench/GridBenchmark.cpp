// Generation speed through the real plug-in and host: whole go steps, reported per path.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/SvgWriter.h"
#include "plugins/Host.h"
#include "plugins/ParameterRecord.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;
using quorvane::host::Host;

// One host serves the whole benchmark process: it is built on first use with seed 1 and started
// before any benchmark uses it, and the function-local static makes the construction happen once.
Host& SharedHost() {
  static std::unique_ptr<Host> host = [] {
    quorvane::host::HostOptions options;
    options.pluginsDir = QUORVANE_BENCH_PLUGINS_DIR;
    options.seed = 1;
    auto made = std::make_unique<Host>(options);
    made->start();
    return made;
  }();
  return *host;
}

// A fresh record with the defaults and the settings; aborts the benchmark on a bad setting.
bool Configure(benchmark::State& state, Host& host, const Settings& settings) {
  // Each call prepares plug-in 0's block and rewrites it with the layout's defaults, so settings
  // from an earlier benchmark on the shared host never carry over.
  const std::span<std::byte> block = host.prepareFilterParameters(0);
  const auto& layout = host.pluginResources(0).filterParameters;
  quorvane::host::writeDefaults(layout, block);
  for (const auto& [name, value] : settings) {
    // The first name or value that setField rejects ends the benchmark with its message, rather
    // than timing a wrong grid.
    if (const auto problem = quorvane::host::setField(layout, block, name, value, 100)) {
      state.SkipWithError(problem->c_str());
      return false;
    }
  }
  return true;
}

void Generate(benchmark::State& state, const Settings& settings) {
  Host& host = SharedHost();
  if (!Configure(state, host, settings)) {
    return;
  }
  size_t paths = 0;
  for (auto _ : state) {
    if (host.runFilterGo(0) != kHostNoErr) {
      state.SkipWithError("the go step failed");
      return;
    }
    // Reading the path count and undoing the go step stay outside the timing; the undo keeps each
    // iteration starting from the same document.
    state.PauseTiming();
    paths = host.document().pathCount();
    host.document().undo();
    state.ResumeTiming();
  }
  // Inverts a per-second rate over the path count, so 500 paths at 2 ms per iteration report 4 µs
  // per path.
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["time_per_path"] =
      benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// One go step runs before timing, so only serialising the finished document is measured; the undo
// after the loop removes that step from the shared host.
void WriteSvg(benchmark::State& state, const Settings& settings) {
  Host& host = SharedHost();
  if (!Configure(state, host, settings) || host.runFilterGo(0) != kHostNoErr) {
    state.SkipWithError("the go step failed");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = quorvane::host::writeSvg(host.document());
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  host.document().undo();
  // The document does not change inside the loop, so the last length times the iteration count
  // gives the total bytes.
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

// Appends to a copy, so settings in more are applied after those in base and win for the same
// field.
Settings With(Settings base, const Settings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// Fill and stroke of frames and lines all in one colour mode.
Settings ColorMode(int mode) {
  const std::string m = std::to_string(mode);
  return {{"frameFillMode", m}, {"frameStrokeMode", m}, {"lineFillMode", m},
          {"lineStrokeMode", m}};
}

const Settings kDefault = {};
const Settings kLargestOnePoint = {{"frames", "300"},
                                   {"projectionLines", "200"},
                                   {"projectionLines2", "200"},
                                   {"overlayGrill", "1"}};
const Settings kLargestMirrored = With(kLargestOnePoint, {{"patternMode", "1"}});

void GenerateColorMode(benchmark::State& state) {
  Generate(state, With(kLargestOnePoint, ColorMode(static_cast<int>(state.range(0)))));
}
void WriteSvgColorMode(benchmark::State& state) {
  WriteSvg(state, With(kLargestOnePoint, ColorMode(static_cast<int>(state.range(0)))));
}

} // namespace

BENCHMARK_CAPTURE(Generate, default_grid, kDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Generate, largest_one_point, kLargestOnePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Generate, largest_mirrored, kLargestMirrored)->Unit(benchmark::kMicrosecond);
// Colour modes 1 to 14, each on the largest one-point grid with all four fills and strokes in that
// mode.
BENCHMARK(GenerateColorMode)->DenseRange(1, 14)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteSvg, default_grid, kDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteSvg, largest_one_point, kLargestOnePoint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteSvg, largest_mirrored, kLargestMirrored)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSvgColorMode)->DenseRange(1, 14)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
