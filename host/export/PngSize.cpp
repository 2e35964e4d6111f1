#include "export/PngSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvane::host {
namespace {

// The shortest text that reads back as `value`.
std::string number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

} // namespace

PixelSize pngPixelSize(double pageWidth, double pageHeight, double dpi) {
  // Points times dots per inch first: a Letter page at 150 dpi is exactly 1650 pixels high.
  const auto side = [dpi](double points) { return std::max(1.0, std::round(points * dpi / 72.0)); };
  const double width = side(pageWidth);
  const double height = side(pageHeight);
  // Beyond any bound; kept within int64_t.
  constexpr double kHuge = 1e15;
  return {static_cast<int64_t>(std::min(width, kHuge)),
          static_cast<int64_t>(std::min(height, kHuge))};
}

std::optional<std::string> pngSizeProblem(double pageWidth, double pageHeight, double dpi) {
  if (!(dpi > 0) || !std::isfinite(dpi))
    return std::string("the resolution must be a positive number of dots per inch");
  const auto fits = [&](double at) {
    const PixelSize size = pngPixelSize(pageWidth, pageHeight, at);
    return size.width <= kLargestPngSide && size.height <= kLargestPngSide &&
           size.width * size.height <= kLargestPngPixels;
  };
  if (fits(dpi))
    return std::nullopt;
  const PixelSize size = pngPixelSize(pageWidth, pageHeight, dpi);
  std::string problem = "a PNG of this page at " + number(dpi) + " dpi would be " +
                        std::to_string(size.width) + " x " + std::to_string(size.height) +
                        " pixels; a PNG holds at most " + std::to_string(kLargestPngSide) +
                        " pixels a side and " + std::to_string(kLargestPngPixels / 1'000'000) +
                        " megapixels: ";
  // The bound on pixels and on a side give the largest resolution; rounding may cost one dpi.
  const double byArea =
      72.0 * std::sqrt(static_cast<double>(kLargestPngPixels) / (pageWidth * pageHeight));
  const double bySide =
      72.0 * static_cast<double>(kLargestPngSide) / std::max(pageWidth, pageHeight);
  double largest = std::floor(std::min({byArea, bySide, dpi}));
  while (largest >= 1 && !fits(largest))
    largest -= 1;
  if (largest < 1)
    return problem + "even 1 dpi is too much for this page";
  return problem + "at most " + number(largest) + " dpi fits this page";
}

} // namespace quorvane::host
