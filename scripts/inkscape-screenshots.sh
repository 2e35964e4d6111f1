#!/usr/bin/env bash
# Makes the README's pictures of the Inkscape extension: its window over an A4 drawing, taken
# from Inkscape under Xvfb, and a grid drawn into an A4 drawing by the extension.
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
# Usage: scripts/inkscape-screenshots.sh [QUORVANE]   (default: build/release/bin/quorvane)
set -euo pipefail
cd "$(dirname "$0")/.."
quorvane=$(realpath "${1:-build/release/bin/quorvane}")
work=$(mktemp -d)
trap 'kill $inkscape_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
export INKSCAPE_PROFILE_DIR=$work/profile PATH=/usr/bin:$PATH
"$quorvane" inkscape install --dir "$INKSCAPE_PROFILE_DIR/extensions" >/dev/null

# A grid drawn into an A4 drawing: "1 All the way" with random-coloured frames, centred.
drawing=$work/a4-grid.svg
PYTHONPATH=/usr/share/inkscape/extensions python3 "$INKSCAPE_PROFILE_DIR/extensions/quorvane_grid.py" \
  --preset=14 --frameFillMode=3 --seed=4 --startY=121 tests/inkscape/fixtures/a4-mm.svg >"$drawing"
inkscape "$drawing" --export-type=png --export-filename=docs/inkscape-a4-grid.png \
  --export-dpi=50 --export-background=white --export-background-opacity=1 2>/dev/null

# The extension's window, opened by its action over the same A4 drawing.
Xvfb :87 -screen 0 1440x960x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 2
DISPLAY=:87 inkscape --with-gui --actions=quorvane.perspective-grid tests/inkscape/fixtures/a4-mm.svg \
  >/dev/null 2>&1 &
inkscape_pid=$!
for _ in $(seq 1 240); do
  DISPLAY=:87 xdotool search --name "Perspective Grid" >/dev/null 2>&1 && break
  sleep 1
done
sleep 10 # let the window draw
window=$(DISPLAY=:87 xdotool search --name "Perspective Grid" | head -n 1)
# Without a window manager the extension's window stands at the top left, over the drawing's;
# "Live preview" (at the window's bottom) is ticked so that the grid shows on the page.
geometry=$(DISPLAY=:87 xdotool getwindowgeometry --shell "$window")
height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
DISPLAY=:87 xdotool mousemove --window "$window" 24 $((height - 58)) click 1
sleep 20 # the preview runs quorvane and Inkscape redraws
DISPLAY=:87 import -window root -crop 1440x880+0+0 +repage docs/inkscape-window.png
echo "wrote docs/inkscape-window.png and docs/inkscape-a4-grid.png"
