/*
 * Converts between view pixels and artwork points through the view's centre and zoom, flipping y
 * between the two. toView rounds to whole pixels through roundToPixel; toArtwork keeps fractions.
 */
#include "document/DocumentView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorvane::host {
namespace {

// NaN becomes 0, and infinities or very large values are clamped to the int32 range, because a
// cast from a double outside that range is undefined.
int32_t roundToPixel(double v) {
  if (std::isnan(v))
    return 0;
  v = std::clamp(std::round(v), double{INT32_MIN}, double{INT32_MAX});
  return static_cast<int32_t>(v);
}

} // namespace

DocumentView::DocumentView(int32_t width, int32_t height, HostRealPoint center)
    : width_(width), height_(height), center_(center) {}

bool DocumentView::setZoom(float zoom) {
  // !(zoom > 0) also rejects NaN; isfinite rejects the infinities.
  if (!std::isfinite(zoom) || !(zoom > 0.0f))
    return false;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  return true;
}

HostRealPoint DocumentView::toArtwork(HostPoint viewPoint) const {
  const double halfW = width_ / 2.0;
  const double halfH = height_ / 2.0;
  // In a 1024 by 768 view centred on (306, 396) at zoom 2, pixel (612, 384) maps to (356, 396).
  return {static_cast<float>(center_.h + (viewPoint.h - halfW) / zoom_),
          static_cast<float>(center_.v - (viewPoint.v - halfH) / zoom_)};
}

HostPoint DocumentView::toView(HostRealPoint artworkPoint) const {
  const double halfW = width_ / 2.0;
  const double halfH = height_ / 2.0;
  return {roundToPixel(halfW + (double{artworkPoint.h} - center_.h) * zoom_),
          roundToPixel(halfH - (double{artworkPoint.v} - center_.v) * zoom_)};
}

} // namespace quorvane::host
