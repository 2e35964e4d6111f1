// "AI Real Bezier Suite" 2: cubic Bezier arithmetic.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostRealBezierSuite "AI Real Bezier Suite"
#define kHostRealBezierSuiteVersion 2

typedef struct HostRealBezier {
  HostRealPoint p0, p1, p2, p3;
} HostRealBezier;

typedef struct HostRealBezierSuite {
  // The point at parameter t (0 gives p0, 1 gives p3).
  void (*Evaluate)(const HostRealBezier* bezier, HostReal t, HostRealPoint* point);
} HostRealBezierSuite;
#ifdef __cplusplus
}
#endif
