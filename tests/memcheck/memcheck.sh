#!/usr/bin/env bash
# The quorvane command under Valgrind's memcheck: a read of uninitialised memory that decides
# anything (a branch, a number written out, a system call) fails the run, which AddressSanitizer
# cannot see. The runs go through every reader of outside input and every writer once.
# Usage: memcheck.sh QUORVANE_BINARY SOURCE_DIR VALGRIND
set -u
bin="$1"
source_dir="$2"
valgrind="$3"
palettes="$source_dir/tests/fixtures/palettes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/xdg-state" # nothing reaches the user's own state folder
passed=0
failed=0

# memcheck NAME EXPECTED_STATUS ARGS...: no memcheck error, and the command's own exit status.
memcheck() {
  local name="$1" expected="$2"
  shift 2
  "$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=yes \
    --log-file="$work/log" "$bin" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -eq "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (status $status, expected $expected; stderr: $(head -c 300 "$work/err"))"
    grep -A12 -m3 'uninitialised\|Invalid' "$work/log"
  fi
}

cat >"$work/script.txt" <<'SCRIPT'
click 71
set 15 12
choose 55 17
click 75
check 39 on
click 70
track 94 200 150
move 300 200
dump
ok
SCRIPT
state="$work/state"

memcheck "the default grid as SVG" 0 render --no-state -o "$work/default.svg"
# Swatches of every kind painted by position into CMYK and RGB documents: an RGB swatch first
# in its file (its fourth component never written), and kinds after kinds with more components.
memcheck "alternate swatch: an RGB swatch into CMYK" 0 render --no-state -o "$work/ase.json" \
  --swatches "$palettes/good.ase" --set frameFillMode=11 --set frameFillParam=2 \
  --set lineStrokeMode=11 --set lineStrokeParam=4
memcheck "to swatch, RGB document" 0 render --no-state -o "$work/ase-rgb.svg" --color-model rgb \
  --swatches "$palettes/mixed-kinds.ase" --set frameFillMode=6 --set frameFillParam=5 \
  --set lineStrokeMode=11 --set lineStrokeParam=3
memcheck "a GIMP palette, PDF" 0 render --no-state -o "$work/gpl.pdf" \
  --swatches "$palettes/good.gpl" --set frameFillMode=6 --set frameFillParam=3
memcheck "a dialog script, preset and tumble saved as state, PNG" 0 render --state "$state" \
  -o "$work/scripted.png" --dpi 36 --seed 3 --tumble --dialog-script "$work/script.txt" \
  --dump-dialog "$work/dump.jsonl"
memcheck "the saved state applied again" 0 render --state "$state" --last -o "$work/last.json"
memcheck "two-point grid, patterns and random draws" 0 render --no-state -o "$work/two.svg" \
  --seed 9 --set gridType=1 --set patternMode=1 --set randomCreate=1 --set randomWidth=1 --shuffle
memcheck "the presets list" 0 presets
printf 'frob 1\nset 15 x\n' >"$work/bad.txt"
memcheck "a bad dialog script" 2 render --no-state -o "$work/bad.svg" --dialog-script "$work/bad.txt"
memcheck "a bad swatch file" 2 render --no-state -o "$work/bad.svg" \
  --swatches "$palettes/truncated.ase"
printf 'QVSTATE damaged' >"$state/GyreFilter.qvstate"
memcheck "a damaged state file" 0 render --state "$state" -o "$work/after-damage.svg"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
