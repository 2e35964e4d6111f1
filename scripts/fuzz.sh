#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer (fuzz/): builds the fuzz preset (clang,
# ASan, UBSan), runs each target for SECONDS_PER_TARGET on a scratch copy of its corpus, and
# prints a table. Inputs that crash go to build/fuzz/findings/<target>/, logs to
# build/fuzz/logs/<target>.log.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [--merge]
#
# --merge adds the new inputs that reach code the repository's corpus does not, to
# fuzz/corpus/<target>/, when they are few and small (the corpora stay under about 50 files).
# FUZZ_TARGETS="ase gpl" runs only those targets.
set -euo pipefail

seconds=60
merge=0
for arg in "$@"; do
  case "$arg" in
  --merge) merge=1 ;;
  *[!0-9]* | "") echo "usage: $0 [SECONDS_PER_TARGET] [--merge]" >&2; exit 2 ;;
  *) seconds=$arg ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# clang and libFuzzer's runtime, from Debian.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers

max_corpus=50  # files per repository corpus
max_seed=1024  # bytes per merged input
targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$build/logs"
rows=()
failed=0
final_stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; } # from libFuzzer's last lines
for t in $targets; do
  exe="$build/fuzz/fuzz_$t"
  work="$build/work/$t"
  findings="$build/findings/$t"
  log="$build/logs/$t.log"
  rm -rf "$work" "$findings"
  mkdir -p "$work/corpus" "$findings"
  cp fuzz/corpus/"$t"/* "$work/corpus/"
  echo "== fuzz_$t: ${seconds}s"
  status=0
  "$exe" "$work/corpus" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
  runs=$(final_stat number_of_executed_units)
  rate=$(final_stat average_exec_per_sec)
  found=$(find "$findings" -type f | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    grep -m1 -E "ERROR: |fuzz finding: |runtime error: " "$log" | sed 's/^/   /' || true
    find "$findings" -type f | sed 's/^/   finding: /'
  fi
  added="-"
  if [ "$merge" -eq 1 ] && [ "$found" -eq 0 ]; then
    merged="$build/work/$t.merged"
    rm -rf "$merged"
    cp -r fuzz/corpus/"$t" "$merged"
    "$exe" -merge=1 "$merged" "$work/corpus" >>"$log" 2>&1 || true
    mapfile -t new < <(comm -13 <(ls fuzz/corpus/"$t") <(ls "$merged"))
    small=1
    for f in "${new[@]}"; do
      [ "$(stat -c %s "$merged/$f")" -le "$max_seed" ] || small=0
    done
    if [ "$small" -eq 1 ] && [ $(($(ls fuzz/corpus/"$t" | wc -l) + ${#new[@]})) -le "$max_corpus" ]; then
      for f in "${new[@]}"; do cp "$merged/$f" fuzz/corpus/"$t"/; done
      added=${#new[@]}
    else
      added="0 (${#new[@]} too many or too big)"
    fi
  fi
  rows+=("$t|${runs:-?}|${rate:-?}|$(find "$work/corpus" -type f | wc -l)|$found|$added")
done

echo
printf '%-18s %12s %10s %12s %9s %s\n' target executions exec/s corpus findings merged
for row in "${rows[@]}"; do
  IFS='|' read -r t runs rate size found added <<<"$row"
  printf '%-18s %12s %10s %12s %9s %s\n' "$t" "$runs" "$rate" "$size" "$found" "$added"
done
exit "$failed"
