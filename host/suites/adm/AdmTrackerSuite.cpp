// "ADM Tracker Suite" 2, until the dialog manager exists: no item is ever tracked, so there is
// no state and the mouse point is the view's origin.
#include "hostapi/suites/ADMTrackerSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

int32_t GetAction(HostADMTrackerRef) {
  (void)enterValueSuite(SuiteFunction::AdmTracker_GetAction);
  return 0;
}

void GetPoint(HostADMTrackerRef, HostPoint* point) {
  (void)enterValueSuite(SuiteFunction::AdmTracker_GetPoint);
  if (point)
    *point = {0, 0};
}

constexpr HostADMTrackerSuite kSuite = {GetAction, GetPoint};

} // namespace

void addAdmTrackerSuite(SuiteRegistry& registry) {
  registry.add(kHostADMTrackerSuite, kHostADMTrackerSuiteVersion, &kSuite);
}

} // namespace quorvane::host
