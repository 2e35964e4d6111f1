/*
 * Builds affine matrices, appends translate, scale and rotate steps to them, and maps points
 * through them. Appending changes only the output side of a matrix, so each step acts on what the
 * matrix already produces.
 */
#include "document/Matrix.h"

#include <cmath>

namespace quorvane::host {

HostRealMatrix identityMatrix() {
  return {1, 0, 0, 1, 0, 0};
}

HostRealMatrix translationMatrix(HostReal tx, HostReal ty) {
  return {1, 0, 0, 1, tx, ty};
}

// A translation applied after the matrix only shifts the output, so only tx and ty change.
void concatTranslate(HostRealMatrix& m, HostReal tx, HostReal ty) {
  m.tx += tx;
  m.ty += ty;
}

// Scaling the output multiplies every x output term (a, c, tx) by sx and every y output term (b,
// d, ty) by sy.
void concatScale(HostRealMatrix& m, HostReal sx, HostReal sy) {
  m.a *= sx;
  m.c *= sx;
  m.tx *= sx;
  m.b *= sy;
  m.d *= sy;
  m.ty *= sy;
}

// Rotating the identity by π/2 gives a=0, b=1, c=-1, d=0, which maps (1, 0) to (0, 1).
void concatRotate(HostRealMatrix& m, HostReal radians) {
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  const HostRealMatrix o = m;
  m.a = o.a * cs - o.b * sn;
  m.b = o.a * sn + o.b * cs;
  m.c = o.c * cs - o.d * sn;
  m.d = o.c * sn + o.d * cs;
  m.tx = o.tx * cs - o.ty * sn;
  m.ty = o.tx * sn + o.ty * cs;
}

HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

bool isFinite(const HostRealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace quorvane::host
