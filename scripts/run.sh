#!/usr/bin/env bash
# Installs what is missing, builds the release, and writes the default one-point grid to
# grid.svg (or the file given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane Quorvane
out="${1:-grid.svg}"
build/release/bin/quorvane render --no-state -o "$out"
echo "Wrote $out"
