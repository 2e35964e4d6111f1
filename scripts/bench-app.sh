#!/usr/bin/env bash
# Builds the release and measures the web app in headless chromium: from the input event to
# the first frame painted with the new grid. Prints the lines the README's table quotes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-npm.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane Quorvane
QUORVANE_BIN="$PWD/build/release/bin/quorvane" node tests/web/bench-app.mjs "$@"
