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
# Saved settings never reach the user's own state folder; most runs keep none at all.
export XDG_STATE_HOME="$work/xdg-state"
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
  "$bin" render --no-state -o "$work/bad.svg" "$@" >"$work/out" 2>"$work/err"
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
"$bin" render --no-state -o "$work/grid.svg"
check "default render succeeds" test -s "$work/grid.svg"
check "SVG is well-formed XML" xmllint --noout "$work/grid.svg"
check "SVG holds the 65 paths of the default grid" \
  test "$(grep -o '<path' "$work/grid.svg" | wc -l)" -eq 65
check "SVG declares the US Letter page" grep -q 'width="612pt" height="792pt"' "$work/grid.svg"
check "no temporary files are left" test "$(ls "$work" | grep -c tmp)" -eq 0

# JSON to standard output, any record.
"$bin" render --no-state --format json -o - --set gridType=1 --set frames=30 --set rotation=45 >"$work/grid.json"
check "JSON on stdout lists the two-point grid's paths" python3 -c "
import json, sys
d = json.load(open('$work/grid.json'))
n = sum(len(l['art']) for l in d['layers'])
sys.exit(0 if n == 2 * 30 + 22 + 4 and d['page'] == {'width': 612, 'height': 792} else 1)"
"$bin" render --no-state -o "$work/small.json" --page 300x400 --set frames=0
check "--page sets the page" python3 -c "
import json, sys
sys.exit(0 if json.load(open('$work/small.json'))['page'] == {'width': 300, 'height': 400} else 1)"

# The same seed gives the same random grid.
"$bin" render --no-state -o "$work/a.json" --seed 7 --set randomCreate=1 --set randomWidth=1
"$bin" render --no-state -o "$work/b.json" --seed 7 --set randomCreate=1 --set randomWidth=1
"$bin" render --no-state -o "$work/c.json" --seed 8 --set randomCreate=1 --set randomWidth=1
check "--seed repeats the random draws" cmp -s "$work/a.json" "$work/b.json"
check "another seed draws differently" bash -c "! cmp -s '$work/a.json' '$work/c.json'"

rejects "unknown field" "noSuchField" --set noSuchField=1
rejects "a field without a dialog item" "previewEnabled=0: the field has no dialog item" \
  --set previewEnabled=0
rejects "not an integer" "frames" --set frames=2.5
rejects "not a number" "rotation" --set rotation=abc
rejects "not finite" "rotation" --set rotation=nan
rejects "flag outside 0 and 1" "templateLayer" --set templateLayer=2
rejects "missing value" "frames" --set frames
rejects "bad page" "--page" --page 10xabc
rejects "a page side over 16383 points" "--page 16384x10: expected WIDTHxHEIGHT in points, each from 1 to 16383 points" --page 16384x10
rejects "a page side under 1 point" "from 1 to 16383 points" --page 1e-300x10
rejects "unknown option" "--frobnicate" --frobnicate
rejects "unknown colour model" "--color-model" --color-model lab
rejects "missing swatch file" "nope.gpl: cannot read the file" --swatches "$work/nope.gpl"
rejects "truncated swatch file" "truncated.ase: truncated" --swatches "$palettes/truncated.ase"
rejects "impossible swatch value" "bad-value.gpl: line 2" --swatches "$palettes/bad-value.gpl"
rejects "unknown swatch format" "unknown swatch file format" --swatches "$source_dir/README.md"
# Only a regular file is read: a FIFO must not block, and /dev/zero must not be read without end.
mkfifo "$work/fifo.ase"
ln -s /dev/zero "$work/zero.gpl"
rejects "a FIFO as swatch file" "fifo.ase: cannot read the file: not a regular file" \
  --swatches "$work/fifo.ase"
rejects "/dev/zero as swatch file" "zero.gpl: cannot read the file: not a regular file" \
  --swatches "$work/zero.gpl"
# An empty value is bad usage, never a fallback to a default.
for option in --state --dialog-script --swatches --dump-dialog --seed --page --plugins --preset \
  --format --color-model --set --dpi; do
  rejects "empty $option" "$option" "$option" ""
done
rejects "empty -o" "--output" -o ""
rejects "a resolution that is not a number" "--dpi" --dpi nan

# Colour models and swatch files.
"$bin" render --no-state -o "$work/rgb.json" --color-model rgb --set frames=1
check "--color-model rgb gives three-colour art" python3 -c "
import json, sys
art = json.load(open('$work/rgb.json'))['layers'][0]['art'][0]
sys.exit(0 if art['fill']['color'] == {'kind': 5, 'components': [1, 1, 1]} else 1)"
"$bin" render --no-state -o "$work/sunset.json" --swatches "$source_dir/examples/palettes/sunset.gpl" \
  --set frames=2 --set frameFillMode=6 --set frameFillParam=7
check "--swatches feeds the swatch modes (Glow, 253 214 117, by position)" python3 -c "
import json, sys
c = json.load(open('$work/sunset.json'))['layers'][0]['art'][1]['fill']['color']['components']
sys.exit(0 if [round(v * 255) for v in c[:3]] == [253, 214, 117] else 1)"
"$bin" render --no-state -o "$work/empty.json" --swatches "$palettes/empty.gpl" --set frameFillMode=4
check "an empty palette is accepted" test -s "$work/empty.json"

"$bin" render --no-state -o "$work/missing/dir/grid.svg" 2>"$work/err"
status=$?
check "unwritable output fails" test "$status" -ne 0
check "unwritable output names the path" grep -q "missing/dir" "$work/err"
check "unwritable output leaves nothing" test ! -e "$work/missing"

mkdir -p "$work/empty"
"$bin" render --no-state -o "$work/x.svg" --plugins "$work/empty" 2>"$work/err"
status=$?
check "no plug-in fails clearly" test "$status" -ne 0 -a "$(wc -l <"$work/err")" -ge 1
check "no plug-in leaves no output" test ! -e "$work/x.svg"

mkdir -p "$work/broken"
echo "not a module" >"$work/broken/Broken.aip"
"$bin" render --no-state -o "$work/y.svg" --plugins "$work/broken" 2>"$work/err"
status=$?
check "a broken module fails clearly" test "$status" -ne 0
check "a broken module is named" grep -q "Broken.aip" "$work/err"

# The dialog: presets, buttons and fields through it; values outside an item's range clamp.
"$bin" render --no-state -o "$work/frames300.json" --set frames=300
"$bin" render --no-state -o "$work/frames500.json" --set frames=500
check "a value above the item's maximum is clamped to it" \
  cmp -s "$work/frames300.json" "$work/frames500.json"
# Each clamped --set value gets one warning naming the field, the value typed and the one used.
"$bin" render --no-state -o "$work/clamped.json" --set frames=-5 --set convergence=1 \
  --set frames=12 --set gridType=7 2>"$work/err"
check "clamped --set values are each named in one warning" diff - "$work/err" <<'EOF_WARNINGS'
quorvane: warning: --set frames=-5: out of range, the dialog allows 0 to 300; used 0
quorvane: warning: --set convergence=1: out of range, the dialog allows 2 to 200; used 2
quorvane: warning: --set gridType=7: out of range, the dialog allows 0 to 1; used 1
EOF_WARNINGS

"$bin" presets >"$work/presets" 2>"$work/err"
check "presets lists the 37 entries" test "$(wc -l <"$work/presets")" -eq 37
check "presets keeps the entries' blanks" \
  test "$(sed -n 18p "$work/presets")" = "$(printf '17\t 2 Close VPs')" -a \
  "$(sed -n 2p "$work/presets")" = "$(printf '1\t 1 Squared ')"
check "presets writes nothing else" test ! -s "$work/err"

"$bin" render --no-state -o "$work/p-index.json" --preset 17
"$bin" render --no-state -o "$work/p-name.json" --preset " 2 Close VPs"
"$bin" render --no-state -o "$work/p-trimmed.json" --preset "2 Close VPs"
check "a preset by index, exact name and trimmed name is the same grid" \
  bash -c "cmp -s '$work/p-index.json' '$work/p-name.json' && cmp -s '$work/p-index.json' '$work/p-trimmed.json'"
check "the preset changes the grid" bash -c "! cmp -s '$work/p-index.json' '$work/frames300.json'"
rejects "an unknown preset" "--preset Nowhere: item 55 has no entry" --preset Nowhere

"$bin" render --no-state -o "$work/t1.json" --seed 5 --tumble
"$bin" render --no-state -o "$work/t2.json" --seed 5 --tumble
check "--tumble repeats with a seed" cmp -s "$work/t1.json" "$work/t2.json"
"$bin" render --no-state -o "$work/r1.json" --seed 5 --set randomCreate=1
"$bin" render --no-state -o "$work/r2.json" --seed 5 --set randomCreate=1 --shuffle
check "--shuffle draws the random options again" bash -c "! cmp -s '$work/r1.json' '$work/r2.json'"

# Dialog scripts.
printf '# the Lines page, then 30 frames\nclick 71\nset 15 30\ndump\nok\n' >"$work/frames.txt"
"$bin" render --no-state -o "$work/scripted.json" --dialog-script "$work/frames.txt" \
  --dump-dialog "$work/dump.jsonl"
"$bin" render --no-state -o "$work/frames30.json" --set frames=30
check "a script types into the dialog like --set" cmp -s "$work/scripted.json" "$work/frames30.json"
printf 'ok\n' >"$work/nodump.txt"
echo "kept" >"$work/kept.jsonl"
"$bin" render --no-state -o "$work/nodump.json" --dialog-script "$work/nodump.txt" \
  --dump-dialog "$work/kept.jsonl"
check "--dump-dialog leaves the file alone when nothing is dumped" \
  test "$(cat "$work/kept.jsonl")" = "kept"
check "dump writes the dialog as one JSON line" python3 -c "
import json, sys
lines = open('$work/dump.jsonl').read().splitlines()
d = json.loads(lines[0])
frames = [i for i in d['items'] if i['id'] == 15][0]
sys.exit(0 if len(lines) == 1 and frames['intValue'] == 30 and frames['visible'] and d['open'] else 1)"

printf 'ok\n' >"$work/ok.txt"
"$bin" render --no-state -o "$work/p-file.json" --preset 17 --dialog-script "$work/ok.txt"
check "the options' actions run before the script" cmp -s "$work/p-file.json" "$work/p-index.json"

printf 'click 71\nset 15 3\ncancel\n' >"$work/cancel.txt"
"$bin" render --state "$work/cancel-state" -o "$work/cancelled.json" \
  --dialog-script "$work/cancel.txt" 2>"$work/err"
status=$?
check "cancel succeeds with one line" test "$status" -eq 0 -a "$(cat "$work/err")" = "quorvane: cancelled"
check "cancel writes the document unchanged" python3 -c "
import json, sys
d = json.load(open('$work/cancelled.json'))
sys.exit(0 if sum(len(l['art']) for l in d['layers']) == 0 else 1)"
check "cancel saves no settings" test ! -e "$work/cancel-state"

script_fails() { # script_fails NAME EXPECTED_LINE SCRIPT_TEXT: exit 2, the line, nothing kept
  local name="$1" expected="$2"
  printf "$3" >"$work/failing.txt"
  rm -rf "$work/fail-state" "$work/failing.svg"
  "$bin" render --state "$work/fail-state" -o "$work/failing.svg" \
    --dialog-script "$work/failing.txt" 2>"$work/err"
  local status=$?
  if [ "$status" -eq 2 ] && grep -qxF -- "$expected" "$work/err" &&
    [ ! -e "$work/failing.svg" ] && [ ! -e "$work/fail-state" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (status $status, stderr: $(cat "$work/err"))"
  fi
}
script_fails "an unknown action" "quorvane: $work/failing.txt:2: unknown action \"press\"" \
  'click 71\npress 15\nok\n'
script_fails "a hidden item" "quorvane: $work/failing.txt:1: item 15 is hidden" 'set 15 30\nok\n'
script_fails "a disabled item" "quorvane: $work/failing.txt:3: item 6 is disabled" \
  'choose 56 1\n# two-point: no width\nset 6 100\nok\n'
script_fails "an action after the dialog closed" \
  "quorvane: $work/failing.txt:2: the dialog has already closed (item 1 ended it)" 'ok\nclick 67\n'
script_fails "a script that leaves the dialog open" \
  "quorvane: $work/failing.txt:1: the script ends with the dialog still open" 'click 67\n'

# Saved settings: kept after OK, reopened, applied again with --last, damaged files set aside.
state="$work/state"
"$bin" render --state "$state" -o "$work/s1.json" --preset 17 --set frames=7
check "OK saves the settings" test -s "$state/GyreFilter.qvstate"
"$bin" render --state "$state" -o "$work/s2.json"
check "the next run starts from the saved settings" cmp -s "$work/s1.json" "$work/s2.json"
"$bin" render --state "$state" --last -o "$work/s3.json"
check "--last applies the saved settings without the dialog" cmp -s "$work/s1.json" "$work/s3.json"
echo "not a state file" >"$state/GyreFilter.qvstate"
"$bin" render --state "$state" -o "$work/s4.json" 2>"$work/err"
check "a damaged state file gives one warning" \
  test "$(wc -l <"$work/err")" -eq 1 -a "$(grep -c 'set aside as' "$work/err")" -eq 1
check "a damaged state file is set aside, not deleted" \
  test "$(cat "$state/GyreFilter.qvstate.bad")" = "not a state file"
"$bin" render --no-state -o "$work/default.json"
check "a damaged state file gives the default grid" cmp -s "$work/s4.json" "$work/default.json"
"$bin" render -o "$work/xdg.json" --set frames=4
check "settings go to the XDG state folder by default" \
  test -s "$XDG_STATE_HOME/quorvane/GyreFilter.qvstate"
"$bin" render --state "$work/nothing-saved" --last -o "$work/last.svg" 2>"$work/err"
status=$?
check "--last without saved settings fails clearly" \
  test "$status" -eq 1 -a "$(wc -l <"$work/err")" -eq 1 -a ! -e "$work/last.svg"
rejects "--last takes no dialog options" "--last" --last --preset 3
# A second damaged file does not replace the first one set aside.
echo "damaged again" >"$state/GyreFilter.qvstate"
"$bin" render --state "$state" -o "$work/s5.json" 2>/dev/null
check "each damaged state file is kept" test "$(cat "$state/GyreFilter.qvstate.bad")" = \
  "not a state file" -a "$(cat "$state/GyreFilter.qvstate.bad.2")" = "damaged again"
# Settings are kept only once the output is written.
"$bin" render --state "$state" -o "$work/s6.json" --set frames=33
"$bin" render --state "$state" -o "$work/missing/x.svg" --set frames=77 2>"$work/err"
status=$?
check "a failed write fails in one line" test "$status" -eq 1 -a "$(wc -l <"$work/err")" -eq 1
"$bin" render --state "$state" --last -o "$work/s7.json"
check "a failed write keeps the previous settings" cmp -s "$work/s6.json" "$work/s7.json"
# A swatch position beyond the next document's swatches is kept, not thrown away.
{
  printf 'GIMP Palette\nName: Many\n#\n'
  for i in $(seq 1 300); do printf '%d %d %d\tSwatch %d\n' $((i % 256)) 0 0 "$i"; done
} >"$work/many.gpl"
"$bin" render --state "$state" -o "$work/s8.json" --swatches "$work/many.gpl" \
  --set frames=42 --set frameFillParam=250
"$bin" render --state "$state" --last -o "$work/s9.json" 2>"$work/err"
"$bin" render --no-state -o "$work/frames42.json" --set frames=42
check "a swatch position is kept whatever the swatch count" \
  bash -c "test ! -s '$work/err' && cmp -s '$work/s9.json' '$work/frames42.json'"

# PDF and PNG through cairo: a valid PDF that poppler renders, a PNG of the page at the dpi.
"$bin" render --no-state -o "$work/grid.pdf"
check "the PDF passes qpdf --check" qpdf --check "$work/grid.pdf"
check "poppler renders the PDF" pdftoppm -png -r 20 -singlefile "$work/grid.pdf" "$work/pdfpage"
"$bin" render --no-state -o "$work/grid.png" --dpi 150
check "the PNG is the page at 150 dpi" python3 -c "
import struct, sys
head = open('$work/grid.png', 'rb').read(24)
sys.exit(0 if head[:8] == b'\\x89PNG\\r\\n\\x1a\\n' and struct.unpack('>II', head[16:24]) == (1275, 1650) else 1)"
rejects "bad resolution" "--dpi" --dpi 0
# The output's extension chooses the format whatever its case.
"$bin" render --no-state -o "$work/upper.PNG"
"$bin" render --no-state -o "$work/mixed.Pdf"
check "an upper-case .PNG is a PNG" test "$(head -c 4 "$work/upper.PNG" | tail -c 3)" = PNG
check "a mixed-case .Pdf is a PDF" test "$(head -c 5 "$work/mixed.Pdf")" = "%PDF-"
# A PNG too large is refused before drawing, in one line saying what fits; nothing is kept.
png_refused() { # png_refused NAME EXPECTED ARGS...
  local name="$1" expected="$2"
  shift 2
  rm -rf "$work/big-state" "$work/big.png"
  "$bin" render --state "$work/big-state" -o "$work/big.png" "$@" 2>"$work/err"
  local status=$?
  if [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF -- "$expected" "$work/err" &&
    [ ! -e "$work/big.png" ] && [ ! -e "$work/big-state" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (status $status, stderr: $(cat "$work/err"))"
  fi
}
png_refused "Letter at 2400 dpi" "at most 1034 dpi fits this page" --dpi 2400
png_refused "over cairo's side" "at most 138 dpi fits this page" --page 5200x5200 --dpi 460
png_refused "a huge page" "at most 45 dpi fits this page" --page 16000x16000

# The preset gallery: a thumbnail per preset and a contact sheet naming them.
"$bin" gallery -o "$work/gallery" -q
check "the gallery has 37 thumbnails" test "$(ls "$work/gallery" | grep -c '^preset-.*\.png$')" -eq 37
check "the contact sheet names the presets" grep -q "17 &middot;  2 Close VPs" "$work/gallery/index.html"
check "the contact sheet is well-formed" xmllint --html --noout "$work/gallery/index.html"

exports=$(nm -D --defined-only "$module" | awk '{print $3}')
check "the module exports PluginMain and nothing else" test "$exports" = "PluginMain"

"$bin" --version >"$work/version" 2>&1
check "--version names the program and its version" grep -q "^quorvane 1.0.0" "$work/version"
"$bin" --help >"$work/help" 2>&1
check "--help describes render" grep -q "render" "$work/help"
"$bin" render --help >"$work/help" 2>&1
check "render --help states the PNG bound" grep -q "100 megapixels" "$work/help"
for command in render presets gallery serve; do
  "$bin" "$command" --help >"$work/help" 2>&1
  check "$command --help shows examples" grep -q "^  quorvane $command" "$work/help"
done

# `serve` runs the web app's own program from beside quorvane; without it, one clear line.
mkdir "$work/alone" && cp "$bin" "$work/alone/quorvane"
"$work/alone/quorvane" serve --no-state >"$work/out" 2>"$work/err"
check "serve without its program exits 1" test $? -eq 1
check "serve without its program names it" grep -q "^quorvane: cannot start the web app .*/alone/quorvane-serve: No such file or directory$" "$work/err"

# Progress and timing only with --verbose, on stderr, so that -o - stays clean.
"$bin" render --no-state -o - >"$work/quiet.svg" 2>"$work/err"
check "a plain run prints nothing on stderr" test ! -s "$work/err"
"$bin" render --no-state -v -o - >"$work/verbose.svg" 2>"$work/err"
check "--verbose leaves the output as it was" cmp -s "$work/quiet.svg" "$work/verbose.svg"
check "--verbose times each step" grep -q "^quorvane: the filter drew; the document holds 65 paths ([0-9.]* ms)$" "$work/err"
check "--verbose ends with the total time" grep -q "^quorvane: done in [0-9.]* ms$" "$work/err"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
