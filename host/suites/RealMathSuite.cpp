// "AI Real Math Suite" 1: single-precision geometry, values only.
#include "hostapi/suites/RealMathSuite.h"

#include "document/Matrix.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cmath>
#include <numbers>

namespace quorvane::host {
namespace {

HostReal RealDivide(HostReal a, HostReal b) {
  (void)enterValueSuite(SuiteFunction::RealMath_RealDivide);
  // Division by zero yields 0 rather than infinity or NaN: 1 / 0 gives 0, and since -0.0f compares
  // equal to 0.0f it does too.
  return b == 0.0f ? 0.0f : a / b;
}

HostReal DegreeToRadian(HostReal degrees) {
  (void)enterValueSuite(SuiteFunction::RealMath_DegreeToRadian);
  // 180 degrees gives pi_v<float>, and RadianToDegree below applies the inverse factor.
  return degrees * (std::numbers::pi_v<float> / 180.0f);
}

HostReal RadianToDegree(HostReal radians) {
  (void)enterValueSuite(SuiteFunction::RealMath_RadianToDegree);
  return radians * (180.0f / std::numbers::pi_v<float>);
}

HostReal RealSqrt(HostReal a) {
  (void)enterValueSuite(SuiteFunction::RealMath_RealSqrt);
  // A negative input gives 0 instead of NaN; a NaN input fails the comparison and comes out of
  // sqrt as NaN.
  return a < 0.0f ? 0.0f : std::sqrt(a);
}

HostReal PointAngle(const HostRealPoint* a, const HostRealPoint* b) {
  (void)enterValueSuite(SuiteFunction::RealMath_PointAngle);
  if (!a || !b)
    return 0.0f;
  // atan2 takes the v difference first; from a at (0,0) to b at (0,1) the angle is pi/2.
  const float angle = std::atan2(b->v - a->v, b->h - a->h);
  // atan2 gives -pi for a direction just below the negative x axis; the range is (-pi, pi].
  return angle == -std::numbers::pi_v<float> ? std::numbers::pi_v<float> : angle;
}

void PointInterpolate(const HostRealPoint* a, const HostRealPoint* b, HostReal t,
                      HostRealPoint* result) {
  (void)enterValueSuite(SuiteFunction::RealMath_PointInterpolate);
  // With any of the three pointers null, nothing is written.
  if (!a || !b || !result)
    return;
  const HostRealPoint from = *b; // result may alias a or b
  const HostRealPoint to = *a;
  result->h = from.h + t * (to.h - from.h);
  result->v = from.v + t * (to.v - from.v);
}

void MatrixSetTranslate(HostRealMatrix* m, HostReal tx, HostReal ty) {
  (void)enterValueSuite(SuiteFunction::RealMath_MatrixSetTranslate);
  // Replaces whatever m held; the Concat calls below combine with the existing m instead.
  if (m)
    *m = translationMatrix(tx, ty);
}

void MatrixConcatTranslate(HostRealMatrix* m, HostReal tx, HostReal ty) {
  (void)enterValueSuite(SuiteFunction::RealMath_MatrixConcatTranslate);
  // A null matrix is ignored without an error, as in the other matrix calls.
  if (m)
    concatTranslate(*m, tx, ty);
}

void MatrixConcatScale(HostRealMatrix* m, HostReal sx, HostReal sy) {
  (void)enterValueSuite(SuiteFunction::RealMath_MatrixConcatScale);
  if (m)
    concatScale(*m, sx, sy);
}

void MatrixConcatRotate(HostRealMatrix* m, HostReal angle) {
  (void)enterValueSuite(SuiteFunction::RealMath_MatrixConcatRotate);
  if (m)
    concatRotate(*m, angle);
}

constexpr HostRealMathSuite kSuite = {
    RealDivide,        DegreeToRadian,    RadianToDegree,     RealSqrt,
    PointAngle,        PointInterpolate,  MatrixSetTranslate, MatrixConcatTranslate,
    MatrixConcatScale, MatrixConcatRotate};

} // namespace

void addRealMathSuite(SuiteRegistry& registry) {
  registry.add(kHostRealMathSuite, kHostRealMathSuiteVersion, &kSuite);
}

} // namespace quorvane::host
