// "AI Real Bezier Suite" 2: cubic Bezier arithmetic.
#include "hostapi/suites/RealBezierSuite.h"

#include "document/Bezier.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

void Evaluate(const HostRealBezier* bezier, HostReal t, HostRealPoint* point) {
  (void)enterValueSuite(SuiteFunction::RealBezier_Evaluate);
  // The evaluation runs whether or not a host is active; a null bezier or point leaves everything
  // unwritten.
  if (bezier && point)
    *point = evaluateBezier(bezier->p0, bezier->p1, bezier->p2, bezier->p3, t);
}

constexpr HostRealBezierSuite kSuite = {Evaluate};

} // namespace

void addRealBezierSuite(SuiteRegistry& registry) {
  registry.add(kHostRealBezierSuite, kHostRealBezierSuiteVersion, &kSuite);
}

} // namespace quorvane::host
