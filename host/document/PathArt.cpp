#include "document/PathArt.h"

#include "document/Matrix.h"
#include "hostapi/suites/TransformArtSuite.h"

#include <cmath>

namespace quorvane::host {
namespace {

HostPathSegment corner(float h, float v) {
  HostPathSegment s{};
  s.p = s.in = s.out = {h, v};
  s.corner = 1;
  return s;
}

bool isFinite(HostRealPoint p) {
  return std::isfinite(p.h) && std::isfinite(p.v);
}

} // namespace

bool isFinite(const HostPathSegment& segment) {
  return isFinite(segment.p) && isFinite(segment.in) && isFinite(segment.out);
}

std::vector<HostPathSegment> rectangleSegments(float top, float left, float bottom, float right,
                                               bool reversed) {
  if (reversed)
    return {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
  return {corner(left, top), corner(left, bottom), corner(right, bottom), corner(right, top)};
}

bool transformPath(PathArt& path, const HostRealMatrix& matrix, float lineScale, int32_t flags) {
  const bool moves = (flags & kHostTransformObjects) != 0;
  const auto moved = [&](const HostPathSegment& s) {
    HostPathSegment m = s;
    m.p = transformPoint(matrix, s.p);
    m.in = transformPoint(matrix, s.in);
    m.out = transformPoint(matrix, s.out);
    return m;
  };
  // All or nothing: every point is checked before any is moved.
  if (moves)
    for (const HostPathSegment& s : path.segments)
      if (!isFinite(moved(s)))
        return false;
  const float width = (flags & kHostTransformStrokeWidth) != 0
                          ? path.style.strokeWidth * std::fabs(lineScale)
                          : path.style.strokeWidth;
  if (!std::isfinite(width))
    return false;
  if (moves)
    for (HostPathSegment& s : path.segments)
      s = moved(s);
  path.style.strokeWidth = width;
  return true;
}

} // namespace quorvane::host
