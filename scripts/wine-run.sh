#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]. PREFIX is a
# Wine prefix of the build folder's own, made on first use (one process makes it, the others
# wait); Wine's own messages are off. QUORVANE_WINE names the loader (default: Debian's wine64).
# The build's programs and tests run through it (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would ask for them on every new prefix.
export WINEDLLOVERRIDES="mscoree=;mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
loader=${QUORVANE_WINE:-/usr/lib/wine/wine64}
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$loader" wineboot --init >/dev/null 2>&1 || true
      /usr/lib/wine/wineserver -w || true
    fi
  ) 9>"$prefix.lock"
fi
exec "$loader" "$@"
