#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the interactive app: a local web
# server whose address (with its access token) is printed; open it in a browser. Arguments go to
# `quorvane serve` (for example --port 8080). Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane Quorvane
exec build/release/bin/quorvane serve "$@"
