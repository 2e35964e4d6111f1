// "AI Real Math Suite" 1: single-precision geometry. Values only, no error codes.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostRealMathSuite "AI Real Math Suite"
#define kHostRealMathSuiteVersion 1

typedef struct HostRealMathSuite {
  // a / b; 0 when b is 0.
  HostReal (*RealDivide)(HostReal a, HostReal b);
  HostReal (*DegreeToRadian)(HostReal degrees);
  HostReal (*RadianToDegree)(HostReal radians);
  // 0 for negative input.
  HostReal (*RealSqrt)(HostReal a);
  // Angle of the line from a to b, in radians (-pi, pi].
  HostReal (*PointAngle)(const HostRealPoint* a, const HostRealPoint* b);
  // b + t·(a − b): the point the fraction t of the way from b towards a.
  void (*PointInterpolate)(const HostRealPoint* a, const HostRealPoint* b, HostReal t,
                           HostRealPoint* result);
  void (*MatrixSetTranslate)(HostRealMatrix* m, HostReal tx, HostReal ty);
  // The Concat operations append: the new operation applies after what m already does.
  void (*MatrixConcatTranslate)(HostRealMatrix* m, HostReal tx, HostReal ty);
  void (*MatrixConcatScale)(HostRealMatrix* m, HostReal sx, HostReal sy);
  // Counter-clockwise by `angle` radians in artwork coordinates (y up).
  void (*MatrixConcatRotate)(HostRealMatrix* m, HostReal angle);
} HostRealMathSuite;
#ifdef __cplusplus
}
#endif
