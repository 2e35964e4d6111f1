#!/usr/bin/env bash
# The render cases the cross builds are compared on, one a line: a name, then the render
# options, separated by tabs. Usage: render-cases.sh PRESETS_LIST (as `quorvane presets` prints
# it). The presets, the seed fixing the random ones; Tumble draws every field from the host's
# random numbers; the swatch files are big-endian Adobe Swatch Exchange and text GIMP palettes.
set -euo pipefail
cd "$(dirname "$0")/.."
while IFS=$'\t' read -r index _; do
  printf 'preset-%s\t--preset\t%s\t--seed\t1\n' "$index" "$index"
done <"$1"
palettes=tests/fixtures/palettes
for seed in 1 7 42 1999 65535 4294967295; do
  printf 'tumble-%s\t--tumble\t--seed\t%s\n' "$seed" "$seed"
  printf 'tumble-rgb-%s\t--tumble\t--seed\t%s\t--color-model\trgb\n' "$seed" "$seed"
  printf 'tumble-ase-%s\t--tumble\t--seed\t%s\t--swatches\t%s/good.ase\n' "$seed" "$seed" "$palettes"
  printf 'tumble-gray-%s\t--tumble\t--seed\t%s\t--swatches\t%s/good.ase\t--color-model\tgray\n' \
    "$seed" "$seed" "$palettes"
  printf 'random-%s\t--seed\t%s\t--set\trandomCreate=1\t--set\trandomWidth=1\t--set\tframes=40\n' \
    "$seed" "$seed"
  printf 'two-point-%s\t--tumble\t--seed\t%s\t--set\tgridType=1\n' "$seed" "$seed"
done
printf 'sunset\t--seed\t3\t--swatches\texamples/palettes/sunset.gpl\t--set\tframeFillMode=4\n'
