// Affine matrices in the row-vector convention of HostRealMatrix: x' = a·x + c·y + tx,
// y' = b·x + d·y + ty. The concat operations append: the new operation applies after what the
// matrix already does.
#pragma once

#include "hostapi/HostTypes.h"

namespace quorvane::host {

HostRealMatrix identityMatrix();
HostRealMatrix translationMatrix(HostReal tx, HostReal ty);
void concatTranslate(HostRealMatrix& m, HostReal tx, HostReal ty);
void concatScale(HostRealMatrix& m, HostReal sx, HostReal sy);
// Counter-clockwise in artwork coordinates (y up).
void concatRotate(HostRealMatrix& m, HostReal radians);

HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p);
bool isFinite(const HostRealMatrix& m);

} // namespace quorvane::host
