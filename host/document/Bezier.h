// Cubic Bezier arithmetic: points on a curve and the exact bounds of a path's curves.
#pragma once

#include "hostapi/HostTypes.h"

#include <span>

namespace quorvane::host {

HostRealPoint evaluateBezier(HostRealPoint p0, HostRealPoint p1, HostRealPoint p2, HostRealPoint p3,
                             HostReal t);

// Bounds of the curves through the segments (each from an anchor via its out handle and the next
// segment's in handle to the next anchor; a closed path includes the curve from the last segment
// back to the first), top above bottom. Handles that stick out beyond the curve do not count.
// An empty path gives all zeros.
HostRealRect pathBounds(std::span<const HostPathSegment> segments, bool closed);

} // namespace quorvane::host
