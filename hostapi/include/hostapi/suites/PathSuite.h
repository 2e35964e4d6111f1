// "AI Path Suite" 8: segments and flags of path art.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostPathSuite "AI Path Suite"
#define kHostPathSuiteVersion 8

typedef struct HostPathSuite {
  HostErr (*GetPathSegmentCount)(HostArtHandle art, int32_t* count);
  // Copies segments [first, first + count). kHostIndexErr when they are not all there.
  HostErr (*GetPathSegments)(HostArtHandle art, int32_t first, int32_t count,
                             HostPathSegment* segments);
  // Writes segments [first, first + count); writing past the end lengthens the path.
  // kHostIndexErr when first is negative or beyond the current end.
  HostErr (*SetPathSegments)(HostArtHandle art, int32_t first, int32_t count,
                             const HostPathSegment* segments);
  HostErr (*SetPathClosed)(HostArtHandle art, HostBool closed);
  HostErr (*GetPathClosed)(HostArtHandle art, HostBool* closed);
  // A guide is drawn as a non-printing guide line instead of its style.
  HostErr (*SetPathGuide)(HostArtHandle art, HostBool guide);
  HostErr (*GetPathGuide)(HostArtHandle art, HostBool* guide);
} HostPathSuite;
#ifdef __cplusplus
}
#endif
