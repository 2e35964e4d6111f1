#!/usr/bin/env bash
# Runs the browser tests; exits 77 (skipped) when what they need is not installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
chromium="${CHROMIUM:-/usr/bin/chromium}"
for need in "$chromium" node_modules/playwright-core; do
  if [ ! -e "$need" ]; then
    echo "skipped: $need is missing (bash scripts/install-npm.sh installs the npm side)"
    exit 77
  fi
done
command -v node >/dev/null || { echo "skipped: node is missing"; exit 77; }
exec node --test tests/web/
