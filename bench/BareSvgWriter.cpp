// The yardstick for a render's start-up: a bare C++ program that writes the default grid's paths
// as SVG and does nothing else. The paths come from BareSvgPaths.h, which the start-up
// benchmark generates from quorvane's own JSON of the same grid. Built as an ordinary C++
// program (standard streams, so the C++ library is loaded as in any C++ program) and, with
// BARE_STDIO defined, with C's stdio alone, which loads nothing but the C library.
#include "BareSvgPaths.h"

#ifdef BARE_STDIO
#include <cstdio>
#else
#include <fstream>
#include <iostream>
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
#ifdef BARE_STDIO
    std::fputs("usage: bare-svg-writer OUTPUT.svg\n", stderr);
#else
    std::cerr << "usage: bare-svg-writer OUTPUT.svg\n";
#endif
    return 2;
  }
#ifdef BARE_STDIO
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr)
    return 1;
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
#else
  std::ofstream out(argv[1], std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      << "width=\"" << kPageWidth << "\" height=\"" << kPageHeight << "\">\n";
  for (const BarePath& path : kPaths) {
    out << "<path d=\"";
    for (int i = 0; i < path.count; ++i) {
      const BarePoint& p = kPoints[path.first + i];
      out << (i == 0 ? 'M' : 'L') << p.x << ' ' << kPageHeight - p.y << ' ';
    }
    out << (path.closed ? "Z" : "") << "\" fill=\"none\" stroke=\"#000\" stroke-width=\""
        << path.width << "\"/>\n";
  }
  out << "</svg>\n";
  out.close();
  return out ? 0 : 1;
#endif
}
