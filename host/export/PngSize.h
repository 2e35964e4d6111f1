// How large a PNG of the page may be: checked before anything is drawn, by the command line, the
// web export and the writer itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane::host {

// A PNG is bounded by what cairo can draw on a side and by its pixel count, which bounds the
// memory (four bytes a pixel) and the time one export takes.
inline constexpr int kLargestPngSide = 32767;
inline constexpr int64_t kLargestPngPixels = 100'000'000;

struct PixelSize {
  int64_t width = 0;
  int64_t height = 0;
};

// The page in whole pixels at `dpi`: each side rounded once to the nearest pixel, at least one.
// `dpi` must be positive and finite.
PixelSize pngPixelSize(double pageWidth, double pageHeight, double dpi);

// Why the page cannot be a PNG at `dpi`, with the largest resolution that fits; none when it can.
std::optional<std::string> pngSizeProblem(double pageWidth, double pageHeight, double dpi);

} // namespace quorvane::host
