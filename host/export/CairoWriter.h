// The document as PDF or PNG, drawn with cairo. Guides and template layers do not print, as in
// the host application: they are left out unless asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/Document.h"

namespace quorvane::host {

struct PrintOptions {
  double dpi = 72.0;             // PNG only: pixels per inch (72 gives one pixel per point)
  bool includeGuides = false;    // draw guides, in the guide colour
  bool includeTemplates = false; // draw template layers, dimmed
};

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

// Throw HostError, in one line, when cairo fails (out of memory) or the PNG would be too large
// (checked before anything is drawn).
std::string writePdf(const Document& document, const PrintOptions& options);
std::string writePng(const Document& document, const PrintOptions& options);

} // namespace quorvane::host
