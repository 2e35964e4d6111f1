// "ADM Tracker Suite" 2: the mouse while an item is tracked. A null tracker means the one being
// handled now.
#pragma once
#include "hostapi/suites/ADMTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMTrackerSuite "ADM Tracker Suite"
#define kHostADMTrackerSuiteVersion 2

typedef struct HostADMTrackerSuite {
  // State bits, kHostADMMouseDragged among them.
  int32_t (*GetAction)(HostADMTrackerRef tracker);
  // Mouse point in the document view's coordinates.
  void (*GetPoint)(HostADMTrackerRef tracker, HostPoint* point);
} HostADMTrackerSuite;
#ifdef __cplusplus
}
#endif
