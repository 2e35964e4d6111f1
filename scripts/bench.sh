#!/usr/bin/env bash
# Builds the release and runs the benchmarks; prints the figures the README quotes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grid_benchmark Quorvane
build/release/bin/grid_benchmark --benchmark_counters_tabular=true "$@"
