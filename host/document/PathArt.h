// A path in the document: its segments, flags, style and opacity.
#pragma once

#include "hostapi/HostTypes.h"

#include <cmath>
#include <vector>

namespace quorvane::host {

struct PathArt {
  std::vector<HostPathSegment> segments;
  bool closed = false;
  bool guide = false;
  HostPathStyle style{};
  float opacity = 1.0f;
};

// The four corner segments of a rectangle, handles on their anchors. Not reversed:
// (left, top), (left, bottom), (right, bottom), (right, top); reversed:
// (left, top), (right, top), (right, bottom), (left, bottom). Top and bottom are used as given.
std::vector<HostPathSegment> rectangleSegments(float top, float left, float bottom, float right,
                                               bool reversed);

// True when every anchor and handle is a finite point. The document holds no other: a NaN or
// an infinity would draw as nothing in one program and as garbage in the next.
inline bool isFinite(const HostPathSegment& s) {
  return std::isfinite(s.p.h) && std::isfinite(s.p.v) && std::isfinite(s.in.h) &&
         std::isfinite(s.in.v) && std::isfinite(s.out.h) && std::isfinite(s.out.v);
}

// Moves the anchors and handles (kHostTransformObjects) and scales the stroke width by the
// magnitude of lineScale (kHostTransformStrokeWidth); a width never turns negative. Returns
// false, changing nothing, when a point or the width would not be finite.
bool transformPath(PathArt& path, const HostRealMatrix& matrix, float lineScale, int32_t flags);

} // namespace quorvane::host
