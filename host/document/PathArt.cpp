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

} // namespace

std::vector<HostPathSegment> rectangleSegments(float top, float left, float bottom, float right,
                                               bool reversed) {
  if (reversed)
    return {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
  return {corner(left, top), corner(left, bottom), corner(right, bottom), corner(right, top)};
}

void transformPath(PathArt& path, const HostRealMatrix& matrix, float lineScale, int32_t flags) {
  if (flags & kHostTransformObjects) {
    for (HostPathSegment& s : path.segments) {
      s.p = transformPoint(matrix, s.p);
      s.in = transformPoint(matrix, s.in);
      s.out = transformPoint(matrix, s.out);
    }
  }
  if (flags & kHostTransformStrokeWidth)
    path.style.strokeWidth *= std::fabs(lineScale);
}

} // namespace quorvane::host
