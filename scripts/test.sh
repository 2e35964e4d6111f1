#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan (findings are fatal) and runs
# every test: unit, integration, command line, corpus replays, fault sweep, parameter fuzz and
# the browser; then builds the run command's release binaries and runs the command line under
# Valgrind's memcheck. QUORVANE_TEST_PRESET=debug runs the tests on a plain debug build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${QUORVANE_TEST_PRESET:-asan}"
bash scripts/install-deps.sh
bash scripts/install-npm.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
# The run command's optimised build must compile too (the optimiser warns where a debug build
# does not, and warnings are errors); Valgrind's memcheck then runs it, which the sanitized
# build above cannot be.
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane Quorvane
ctest --preset release -L memcheck
