/*
 * Builds the corner segments of rectangles and applies a matrix and a line scale to a path.
 * transformPath works on a scratch copy, so a path either takes every change or keeps its old
 * points and width.
 */
#include "document/PathArt.h"

#include "document/Matrix.h"
#include "hostapi/suites/TransformArtSuite.h"

#include <algorithm>
#include <cmath>

namespace quorvane::host {
namespace {

// Both handles sit on the anchor, so the edges between corners are straight.
HostPathSegment corner(float h, float v) {
  HostPathSegment s{};
  s.p = s.in = s.out = {h, v};
  s.corner = 1;
  return s;
}

} // namespace

std::vector<HostPathSegment> rectangleSegments(float top, float left, float bottom, float right,
                                               bool reversed) {
  if (reversed)
    return {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
  return {corner(left, top), corner(left, bottom), corner(right, bottom), corner(right, top)};
}

bool transformPath(PathArt& path, const HostRealMatrix& matrix, float lineScale, int32_t flags) {
  // With the stroke flag, a width of 2 and a lineScale of -1.5 give 3.
  const float width = (flags & kHostTransformStrokeWidth) != 0
                          ? path.style.strokeWidth * std::fabs(lineScale)
                          : path.style.strokeWidth;
  // A non-finite width is refused before any point is moved.
  if (!std::isfinite(width))
    return false;
  if ((flags & kHostTransformObjects) != 0) {
    // All or nothing: the points are moved into a scratch copy and kept only if all are finite.
    thread_local std::vector<HostPathSegment> moved;
    // The thread_local scratch vector keeps its capacity between calls.
    moved.assign(path.segments.begin(), path.segments.end());
    for (HostPathSegment& s : moved) {
      s.p = transformPoint(matrix, s.p);
      s.in = transformPoint(matrix, s.in);
      s.out = transformPoint(matrix, s.out);
      if (!isFinite(s))
        return false;
    }
    // The width is written only after every point has passed, so a failure leaves the whole path
    // unchanged.
    std::copy(moved.begin(), moved.end(), path.segments.begin());
  }
  path.style.strokeWidth = width;
  return true;
}

} // namespace quorvane::host
