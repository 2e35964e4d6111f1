#!/usr/bin/env bash
# Installs the browser tests' npm packages (playwright-core) from the lockfile. No browser is
# downloaded: the tests use Debian's chromium. npm comes with some nodejs builds; Debian's own
# is installed only when there is none, so it cannot replace such a nodejs.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
fi
if [ -d node_modules/playwright-core ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
  exit 0
fi
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
