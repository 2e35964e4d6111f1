#!/usr/bin/env bash
# A render's start-up: builds the release, generates the bare writer's paths from quorvane's own
# JSON of the default grid, builds the bare writer, lists the libraries each program loads, then
# runs both turn by turn and prints the ratio (bench/startup_ratio.py). Usage: startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target quorvane Quorvane cairo-writer >/dev/null
bin=build/release/bin/quorvane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" render --no-state -o "$work/grid.json"
python3 - "$work/grid.json" "$work/BareSvgPaths.h" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
points, paths = [], []
for layer in doc["layers"]:
    for art in layer["art"]:
        paths.append((len(points), len(art["segments"]), art["closed"], art["stroke"].get("width", 1)))
        points += [s["anchor"] for s in art["segments"]]
with open(sys.argv[2], "w") as out:
    out.write("struct BarePoint { double x, y; };\n")
    out.write("struct BarePath { int first, count; bool closed; double width; };\n")
    out.write(f"constexpr double kPageWidth = {doc['page']['width']};\n")
    out.write(f"constexpr double kPageHeight = {doc['page']['height']};\n")
    out.write("constexpr BarePoint kPoints[] = {" + ",".join(f"{{{p[0]},{p[1]}}}" for p in points) + "};\n")
    out.write("constexpr BarePath kPaths[] = {" + ",".join(
        f"{{{f},{c},{'true' if closed else 'false'},{w}}}" for f, c, closed, w in paths) + "};\n")
print(f"{len(paths)} paths", file=sys.stderr)
PY
g++ -std=c++20 -O2 -I"$work" bench/BareSvgWriter.cpp -o "$work/bare-svg-writer"
g++ -std=c++20 -O2 -DBARE_STDIO -I"$work" bench/BareSvgWriter.cpp -o "$work/stdio-svg-writer"

echo "libraries loaded: quorvane $(ldd "$bin" | wc -l), bare writer $(ldd "$work/bare-svg-writer" | wc -l)," \
  "stdio writer $(ldd "$work/stdio-svg-writer" | wc -l)"
python3 bench/startup_ratio.py "$bin" "$work/bare-svg-writer" "$work/stdio-svg-writer" "$work" \
  "${1:-15}"
