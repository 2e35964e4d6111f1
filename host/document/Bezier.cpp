#include "document/Bezier.h"

#include <algorithm>
#include <cmath>

namespace quorvane::host {
namespace {

struct Extent {
  double lo, hi;
  void include(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

double cubicAt(double p0, double p1, double p2, double p3, double t) {
  const double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Widens the extent by the curve's interior extremes on one axis: the roots in (0, 1) of the
// derivative a·t² + b·t + c (the common factor 3 dropped).
void includeExtremes(Extent& e, double p0, double p1, double p2, double p3) {
  const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
  const double b = 2.0 * (p0 - 2.0 * p1 + p2);
  const double c = p1 - p0;
  auto consider = [&](double t) {
    if (t > 0.0 && t < 1.0)
      e.include(cubicAt(p0, p1, p2, p3, t));
  };
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  if (scale == 0.0)
    return;
  if (std::fabs(a) <= 1e-12 * scale) {
    if (b != 0.0)
      consider(-c / b);
    return;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0)
    return;
  // The numerically stable form of the two roots.
  const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  consider(q / a);
  if (q != 0.0)
    consider(c / q);
}

void includeCurve(Extent& x, Extent& y, const HostPathSegment& from, const HostPathSegment& to) {
  x.include(to.p.h);
  y.include(to.p.v);
  // A straight segment (both handles on their points) lies between its ends: most of a grid's.
  if (from.out.h == from.p.h && from.out.v == from.p.v && to.in.h == to.p.h && to.in.v == to.p.v)
    return;
  includeExtremes(x, from.p.h, from.out.h, to.in.h, to.p.h);
  includeExtremes(y, from.p.v, from.out.v, to.in.v, to.p.v);
}

} // namespace

HostRealPoint evaluateBezier(HostRealPoint p0, HostRealPoint p1, HostRealPoint p2, HostRealPoint p3,
                             HostReal t) {
  return {static_cast<float>(cubicAt(p0.h, p1.h, p2.h, p3.h, t)),
          static_cast<float>(cubicAt(p0.v, p1.v, p2.v, p3.v, t))};
}

HostRealRect pathBounds(std::span<const HostPathSegment> segments, bool closed) {
  if (segments.empty())
    return {0, 0, 0, 0};
  Extent x{segments[0].p.h, segments[0].p.h};
  Extent y{segments[0].p.v, segments[0].p.v};
  for (size_t i = 1; i < segments.size(); ++i)
    includeCurve(x, y, segments[i - 1], segments[i]);
  if (closed && segments.size() > 1)
    includeCurve(x, y, segments.back(), segments.front());
  return {static_cast<float>(x.lo), static_cast<float>(y.hi), static_cast<float>(x.hi),
          static_cast<float>(y.lo)};
}

} // namespace quorvane::host
