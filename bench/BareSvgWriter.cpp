// The yardstick for a render's start-up: a bare C++ program that writes the default grid's paths
// as SVG and does nothing else. The paths come from BareSvgPaths.h, which the start-up
// benchmark generates from quorvane's own JSON of the same grid.
#include <cstdio>

#include "BareSvgPaths.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare-svg-writer OUTPUT.svg\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    return 1;
  }
  std::fprintf(
      out,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"%g\" height=\"%g\">\n",
      kPageWidth, kPageHeight);
  for (const BarePath& path : kPaths) {
    std::fputs("<path d=\"", out);
    for (int i = 0; i < path.count; ++i) {
      const BarePoint& p = kPoints[path.first + i];
      std::fprintf(out, "%c%g %g ", i == 0 ? 'M' : 'L', p.x, kPageHeight - p.y);
    }
    std::fprintf(out, "%s\" fill=\"none\" stroke=\"#000\" stroke-width=\"%g\"/>\n",
                 path.closed ? "Z" : "", path.width);
  }
  std::fputs("</svg>\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
