#!/usr/bin/env bash
# Builds the plug-in and the host for 64-bit and 32-bit Windows with mingw-w64 (cmake --preset
# mingw-x64 and mingw-i686), checks both builds' modules on the build machine (exports, imports,
# resources), runs the 64-bit build's unit and integration tests under wine64 and the 32-bit
# build's under 32-bit Wine in qemu-i386 (scripts/wine32-namespace.sh), and checks that both draw
# byte for byte what the Linux x86-64 build draws: every preset and a table of seeded records, as
# SVG and as JSON, a file named in UTF-8, and a state file saved by one build applied by the
# other. Prints its own time.
#
# QUORVANE_REFERENCE_PRESET names the Linux build (default release); QUORVANE_SKIP_DEPS=1 skips
# the package check (scripts/test-cross.sh has made it).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
if [ "${QUORVANE_SKIP_DEPS:-}" != 1 ]; then
  bash scripts/install-deps.sh
  bash scripts/install-cross-deps.sh
fi
lap=$SECONDS
took() { # the time since the last lap
  echo "windows: $1 took $((SECONDS - lap)) s"
  lap=$SECONDS
}

reference="${QUORVANE_REFERENCE_PRESET:-release}"
cmake --preset "$reference" >/dev/null
cmake --build --preset "$reference" --target quorvane Quorvane
native=(build/"$reference"/bin/quorvane)
took "the Linux reference build"

for preset in mingw-x64 mingw-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
took "the Windows builds"
ctest --preset mingw-i686 # the 32-bit module's exports, imports and resources

# Wine's server stays up between the 64-bit runs, so each costs a tenth of a second, not three.
# The first program started under it also starts Wine's own services, which stay as long as the
# server and keep the files they were given open: they get /dev/null, not a test's output pipe
# (ctest would wait for that pipe to close).
x64_prefix=$PWD/build/mingw-x64/wine-prefix
x64() { scripts/wine-run.sh "$x64_prefix" build/mingw-x64/bin/quorvane.exe "$@"; }
x64 --version >/dev/null 2>&1 </dev/null # makes the prefix on first use
WINEPREFIX=$x64_prefix /usr/lib/wine/wineserver -w
WINEPREFIX=$x64_prefix /usr/lib/wine/wineserver -p
trap 'WINEPREFIX=$x64_prefix /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
x64 --version >/dev/null 2>&1 </dev/null
# Now and then a test program under wine64 ends at once with nothing written (seen in a clean
# run: 0.04 s into a test that takes 0.2, passing on every other run): a test that fails is run
# once more, and ctest says so; a test that fails twice fails the run.
ctest --preset mingw-x64 --repeat until-pass:2
took "the 64-bit tests under wine64"

work=build/windows-compare
rm -rf "$work"
mkdir -p "$work"
failures=0
compared=0
different() {
  echo "DIFFERENT: $*"
  failures=$((failures + 1))
}

# The cases (scripts/render-cases.sh), from the presets as the Linux build lists them.
"${native[@]}" presets -q >"$work/presets.linux.txt"
cases=$work/cases.tsv
bash scripts/render-cases.sh "$work/presets.linux.txt" >"$cases"
while IFS=$'\t' read -r name options; do
  IFS=$'\t' read -r -a args <<<"$options"
  for format in svg json; do
    "${native[@]}" render --no-state -q -o "$work/$name.linux.$format" "${args[@]}"
  done
done <"$cases"
# A file named in UTF-8: the arguments reach quorvane.exe in UTF-16.
utf8_name="caf$(printf '\xc3\xa9')-$(printf '\xe4\xb8\xad\xe6\x96\x87')"
"${native[@]}" render --no-state -q -o "$work/$utf8_name.linux.svg" --preset 5
# A state file saved by the Linux build, for the Windows builds to apply (--last).
"${native[@]}" render -q --state "$work/state-linux" --tumble --seed 11 -o "$work/saved-by-linux.json"
took "the Linux renders"

# Compares a Windows build's outputs, named NAME.BUILD.FORMAT, with the Linux build's.
compare_outputs() {
  local build=$1 before=$compared
  same() { # FILE FILE WHAT
    compared=$((compared + 1))
    cmp -s "$1" "$2" || different "$3"
  }
  while IFS=$'\t' read -r name _; do
    for format in svg json; do
      same "$work/$name.linux.$format" "$work/$name.$build.$format" "$name.$format, $build"
    done
  done <"$cases"
  same "$work/$utf8_name.linux.svg" "$work/$utf8_name.$build.svg" "the UTF-8 name, $build"
  same "$work/presets.linux.txt" "$work/presets.$build.txt" "the presets list, $build"
  # Each build applies the other's saved state: the same picture as the saver's.
  for pair in "saved-by-linux last-$build-from-linux" "saved-by-$build last-$build-from-$build" \
    "saved-by-$build last-linux-from-$build"; do
    read -r saved applied <<<"$pair"
    same "$work/$saved.json" "$work/$applied.json" "$applied against $saved"
  done
  echo "windows $build: $((compared - before)) outputs compared with the Linux x86-64 build's"
}

# 64-bit: quorvane.exe for every case.
x64 presets -q >"$work/presets.x64.txt"
while IFS=$'\t' read -r name options; do
  IFS=$'\t' read -r -a args <<<"$options"
  for format in svg json; do
    x64 render --no-state -q -o "$work/$name.x64.$format" "${args[@]}"
  done
done <"$cases"
x64 render --no-state -q -o "$work/$utf8_name.x64.svg" --preset 5
x64 render -q --state "$work/state-x64" --tumble --seed 11 -o "$work/saved-by-x64.json"
x64 render -q --state "$work/state-x64" --last -o "$work/last-x64-from-x64.json"
x64 render -q --state "$work/state-linux" --last -o "$work/last-x64-from-linux.json"
"${native[@]}" render -q --state "$work/state-x64" --last -o "$work/last-linux-from-x64.json"
compare_outputs x64
took "the 64-bit comparison"

# 32-bit: a process costs seconds under qemu-i386, so the renders run in one (RenderBatch.exe,
# the same command line as quorvane.exe); quorvane.exe itself lists the presets and writes the
# file named in UTF-8. The unit and integration tests run in one process each.
batch=$work/batch-i686.tsv
while IFS=$'\t' read -r name options; do
  for format in svg json; do
    printf 'render\t--no-state\t-q\t-o\t%s\t%s\n' "$work/$name.i686.$format" "$options"
  done
done <"$cases" >"$batch"
{
  printf 'render\t-q\t--state\t%s\t--tumble\t--seed\t11\t-o\t%s\n' "$work/state-i686" \
    "$work/saved-by-i686.json"
  printf 'render\t-q\t--state\t%s\t--last\t-o\t%s\n' "$work/state-i686" \
    "$work/last-i686-from-i686.json"
  printf 'render\t-q\t--state\t%s\t--last\t-o\t%s\n' "$work/state-linux" \
    "$work/last-i686-from-linux.json"
} >>"$batch"
i686_failed=0
scripts/wine32-namespace.sh bash -s "$work" "$utf8_name" <<'EOF' || i686_failed=1
set -euo pipefail
work=$1 utf8_name=$2
export WINEPREFIX=$PWD/build/mingw-i686/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wine=/usr/lib/wine/wine
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -k 2>/dev/null || true # one left by a run that was stopped
/usr/lib/wine/wineserver -p # one server for every run, kept up between them
started=$SECONDS
"$wine" build/mingw-i686/bin/quorvane.exe presets -q >"$work/presets.i686.txt"
echo "windows: 32-bit Wine started in $((SECONDS - started)) s"
"$wine" build/mingw-i686/bin/quorvane.exe render --no-state -q -o "$work/$utf8_name.i686.svg" \
  --preset 5
started=$SECONDS
"$wine" build/mingw-i686/bin/RenderBatch.exe "$work/batch-i686.tsv"
echo "windows: the 32-bit renders took $((SECONDS - started)) s"
status=0
# The fault sweeps start a host, and so load the module, some three thousand times in one process,
# and one test loads it 1,100 times: the 32-bit runtime linked into the module takes a
# thread-local storage slot at every load and never frees it, and a process has 1,088. They run
# on every other build.
for program in host/host_unit_tests \
  integration/integration_tests:-FaultSweepTest.*:PluginShellTest.TheModuleCanBeLoadedAgainAndAgainInOneProcess; do
  started=$SECONDS
  filter=${program#*:}
  [ "$filter" != "$program" ] || filter="*"
  program=${program%%:*}
  run() {
    (cd "build/mingw-i686/tests/${program%/*}" &&
      "$wine" "../../bin/${program#*/}.exe" --gtest_brief=1 "--gtest_filter=$filter")
  }
  # Under qemu-i386 Wine's own client-server pipe now and then fails ("wine client error") and
  # takes the process with it: a run that fails is run once more, and said so; a test that
  # fails twice fails the run.
  if ! run; then
    echo "windows: 32-bit ${program#*/} failed; running it once more"
    run || status=1
  fi
  echo "windows: 32-bit ${program#*/} took $((SECONDS - started)) s"
done
/usr/lib/wine/wineserver -k || true
exit $status
EOF
[ "$i686_failed" -eq 0 ] || different "the 32-bit tests"
"${native[@]}" render -q --state "$work/state-i686" --last -o "$work/last-linux-from-i686.json"
compare_outputs i686
took "the 32-bit tests and comparison"

echo "windows: $compared outputs compared, $failures different"
echo "test-windows.sh took $((SECONDS - started)) s"
[ "$failures" -eq 0 ]
