#!/usr/bin/env bash
# Builds the plug-in and the host for 32-bit big-endian PowerPC Linux (cmake --preset ppc32),
# runs their unit and integration tests under qemu-ppc, and checks that they draw byte for
# byte what the Linux x86-64 build draws: every preset and a table of seeded records, as SVG
# and as JSON, and a state file saved by either build loads in the other. Then the same for
# 32- and 64-bit Windows (scripts/test-windows.sh). Prints its own time.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
bash scripts/install-deps.sh
bash scripts/install-cross-deps.sh

# The reference: a Linux x86-64 build, the release one unless QUORVANE_REFERENCE_PRESET names
# another (scripts/test.sh builds both asan and release).
reference="${QUORVANE_REFERENCE_PRESET:-release}"
cmake --preset "$reference" >/dev/null
cmake --build --preset "$reference" --target quorvane Quorvane
native=(build/"$reference"/bin/quorvane)

cmake --preset ppc32 >/dev/null
cmake --build --preset ppc32
ctest --preset ppc32
ppc=(qemu-ppc -L /usr/powerpc-linux-gnu build/ppc32/bin/quorvane)

work=build/ppc32/compare
rm -rf "$work"
mkdir -p "$work"
failures=0

# Renders one case with both builds in both formats and compares the files.
compare() {
  local name=$1
  shift
  for format in svg json; do
    "${native[@]}" render --no-state -q -o "$work/$name.x86-64.$format" "$@"
    "${ppc[@]}" render --no-state -q -o "$work/$name.ppc32.$format" "$@"
    if ! cmp -s "$work/$name.x86-64.$format" "$work/$name.ppc32.$format"; then
      echo "DIFFERENT: $name.$format ($*)"
      failures=$((failures + 1))
    fi
  done
}

# The presets, as both builds list them.
"${native[@]}" presets -q >"$work/presets.x86-64.txt"
"${ppc[@]}" presets -q >"$work/presets.ppc32.txt"
cmp "$work/presets.x86-64.txt" "$work/presets.ppc32.txt"
# The presets, seeded records and palettes of scripts/render-cases.sh.
bash scripts/render-cases.sh "$work/presets.x86-64.txt" >"$work/cases.tsv"
while IFS=$'\t' read -r name options; do
  IFS=$'\t' read -r -a args <<<"$options"
  compare "$name" "${args[@]}"
done <"$work/cases.tsv"

# A state file saved by one build is applied again by the other (--last), to the same picture.
for saver in x86-64 ppc32; do
  state="$work/state-$saver"
  if [ "$saver" = x86-64 ]; then save=("${native[@]}"); else save=("${ppc[@]}"); fi
  "${save[@]}" render -q --state "$state" --tumble --seed 11 -o "$work/saved-by-$saver.json"
  "${native[@]}" render -q --state "$state" --last -o "$work/last-x86-64-from-$saver.json"
  "${ppc[@]}" render -q --state "$state" --last -o "$work/last-ppc32-from-$saver.json"
  for loader in x86-64 ppc32; do
    if ! cmp -s "$work/saved-by-$saver.json" "$work/last-$loader-from-$saver.json"; then
      echo "DIFFERENT: the state saved by the $saver build, applied by the $loader build"
      failures=$((failures + 1))
    fi
  done
done

compared=$(find "$work" -name '*.ppc32.*' | wc -l)
echo "ppc32: $compared outputs compared with the x86-64 build, $failures different"

windows=0
QUORVANE_SKIP_DEPS=1 QUORVANE_REFERENCE_PRESET="$reference" bash scripts/test-windows.sh ||
  windows=1
echo "test-cross.sh took $((SECONDS - started)) s"
[ "$failures" -eq 0 ] && [ "$windows" -eq 0 ]
