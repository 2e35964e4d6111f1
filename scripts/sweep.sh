#!/usr/bin/env bash
# The long runs of the fault sweep and the parameter fuzz, under AddressSanitizer and UBSan:
# every suite call of full-size grids and of a whole dialog session fails in turn, and RECORDS
# random records (default 2000) go through the go step and the dialog. Prints what was swept.
# Usage: bash scripts/sweep.sh [RECORDS]
set -euo pipefail
cd "$(dirname "$0")/.."
records="${1:-2000}"
bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target integration_tests Quorvane
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
time QUORVANE_SWEEP=full build/asan/bin/integration_tests --gtest_filter='FaultSweep*' --gtest_brief=1
time QUORVANE_FUZZ_RUNS="$records" build/asan/bin/integration_tests --gtest_filter='ParameterFuzz*' --gtest_brief=1
echo "parameter fuzz: $records random records, and every field at both ends of its range"
