#!/usr/bin/env bash
# The quorvane command as a user runs it: outputs, bad input and the module's exports.
# Usage: cli_test.sh QUORVANE_BINARY PLUGIN_MODULE SOURCE_DIR
set -u
bin="$1"
module="$2"
source_dir="$3"
palettes="$source_dir/tests/fixtures/palettes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # check NAME COMMAND...: the command must succeed
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name"
  fi
}

# Bad input: exit status 2, one line on stderr that names the problem, no output file.
rejects() { # rejects NAME EXPECTED_TEXT ARGS...
  local name="$1" expected="$2"
  shift 2
  rm -f "$work/bad.svg"
  "$bin" render -o "$work/bad.svg" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && grep -qF -- "$expected" "$work/err" &&
    [ ! -e "$work/bad.svg" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (status $status, stderr: $(cat "$work/err"))"
  fi
}

# The default grid as SVG: well-formed, one path per generated path, page size in points.
"$bin" render -o "$work/grid.svg"
check "default render succeeds" test -s "$work/grid.svg"
check "SVG is well-formed XML" xmllint --noout "$work/grid.svg"
check "SVG holds the 65 paths of the default grid" \
  test "$(grep -o '<path' "$work/grid.svg" | wc -l)" -eq 65
check "SVG declares the US Letter page" grep -q 'width="612pt" height="792pt"' "$work/grid.svg"
check "no temporary files are left" test "$(ls "$work" | grep -c tmp)" -eq 0

# JSON to standard output, any record.
"$bin" render --format json -o - --set gridType=1 --set frames=30 --set rotation=45 >"$work/grid.json"
check "JSON on stdout lists the two-point grid's paths" python3 -c "
import json, sys
d = json.load(open('$work/grid.json'))
n = sum(len(l['art']) for l in d['layers'])
sys.exit(0 if n == 2 * 30 + 22 + 4 and d['page'] == {'width': 612, 'height': 792} else 1)"
"$bin" render -o "$work/small.json" --page 300x400 --set frames=0
check "--page sets the page" python3 -c "
import json, sys
sys.exit(0 if json.load(open('$work/small.json'))['page'] == {'width': 300, 'height': 400} else 1)"

# The same seed gives the same random grid.
"$bin" render -o "$work/a.json" --seed 7 --set randomCreate=1 --set randomWidth=1
"$bin" render -o "$work/b.json" --seed 7 --set randomCreate=1 --set randomWidth=1
"$bin" render -o "$work/c.json" --seed 8 --set randomCreate=1 --set randomWidth=1
check "--seed repeats the random draws" cmp -s "$work/a.json" "$work/b.json"
check "another seed draws differently" bash -c "! cmp -s '$work/a.json' '$work/c.json'"

rejects "unknown field" "noSuchField" --set noSuchField=1
rejects "out of range" "allowed 0 to 300" --set frames=500
rejects "not an integer" "frames" --set frames=2.5
rejects "not a number" "rotation" --set rotation=abc
rejects "not finite" "rotation" --set rotation=nan
rejects "flag outside 0 and 1" "templateLayer" --set templateLayer=2
rejects "missing value" "frames" --set frames
rejects "bad page" "--page" --page 10xabc
rejects "unknown option" "--frobnicate" --frobnicate
rejects "unknown colour model" "--color-model" --color-model lab
rejects "missing swatch file" "nope.gpl: cannot open" --swatches "$work/nope.gpl"
rejects "truncated swatch file" "truncated.ase: truncated" --swatches "$palettes/truncated.ase"
rejects "impossible swatch value" "bad-value.gpl: line 2" --swatches "$palettes/bad-value.gpl"
rejects "unknown swatch format" "unknown swatch file format" --swatches "$source_dir/README.md"

# Colour models and swatch files.
"$bin" render -o "$work/rgb.json" --color-model rgb --set frames=1
check "--color-model rgb gives three-colour art" python3 -c "
import json, sys
art = json.load(open('$work/rgb.json'))['layers'][0]['art'][0]
sys.exit(0 if art['fill']['color'] == {'kind': 5, 'components': [1, 1, 1]} else 1)"
"$bin" render -o "$work/sunset.json" --swatches "$source_dir/examples/palettes/sunset.gpl" \
  --set frames=2 --set frameFillMode=6 --set frameFillParam=7
check "--swatches feeds the swatch modes (Glow, 253 214 117, by position)" python3 -c "
import json, sys
c = json.load(open('$work/sunset.json'))['layers'][0]['art'][1]['fill']['color']['components']
sys.exit(0 if [round(v * 255) for v in c[:3]] == [253, 214, 117] else 1)"
"$bin" render -o "$work/empty.json" --swatches "$palettes/empty.gpl" --set frameFillMode=4
check "an empty palette is accepted" test -s "$work/empty.json"

"$bin" render -o "$work/missing/dir/grid.svg" 2>"$work/err"
status=$?
check "unwritable output fails" test "$status" -ne 0
check "unwritable output names the path" grep -q "missing/dir" "$work/err"
check "unwritable output leaves nothing" test ! -e "$work/missing"

mkdir -p "$work/empty"
"$bin" render -o "$work/x.svg" --plugins "$work/empty" 2>"$work/err"
status=$?
check "no plug-in fails clearly" test "$status" -ne 0 -a "$(wc -l <"$work/err")" -ge 1
check "no plug-in leaves no output" test ! -e "$work/x.svg"

mkdir -p "$work/broken"
echo "not a module" >"$work/broken/Broken.aip"
"$bin" render -o "$work/y.svg" --plugins "$work/broken" 2>"$work/err"
status=$?
check "a broken module fails clearly" test "$status" -ne 0
check "a broken module is named" grep -q "Broken.aip" "$work/err"

exports=$(nm -D --defined-only "$module" | awk '{print $3}')
check "the module exports PluginMain and nothing else" test "$exports" = "PluginMain"

"$bin" --help >"$work/help" 2>&1
check "--help describes render" grep -q "render" "$work/help"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
