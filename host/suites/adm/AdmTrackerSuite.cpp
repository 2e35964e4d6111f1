// "ADM Tracker Suite" 2: the tracker being handled (a null handle names it): its state bits and
// the mouse point in the document view's coordinates. Outside a tracker call the bits are 0 and
// the point is the view's origin.
#include "hostapi/suites/ADMTrackerSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

int32_t GetAction(HostADMTrackerRef tracker) {
  Host* host = enterValueSuite(SuiteFunction::AdmTracker_GetAction);
  return host ? host->dialogs().trackerAction(tracker) : 0;
}

void GetPoint(HostADMTrackerRef tracker, HostPoint* point) {
  Host* host = enterValueSuite(SuiteFunction::AdmTracker_GetPoint);
  if (point)
    *point = host ? host->dialogs().trackerPoint(tracker) : HostPoint{0, 0};
}

constexpr HostADMTrackerSuite kSuite = {GetAction, GetPoint};

} // namespace

void addAdmTrackerSuite(SuiteRegistry& registry) {
  registry.add(kHostADMTrackerSuite, kHostADMTrackerSuiteVersion, &kSuite);
}

} // namespace quorvane::host
