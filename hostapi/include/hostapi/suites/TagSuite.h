// "AI Tag Suite" 2: named texts attached to art.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostTagSuite "AI Tag Suite"
#define kHostTagSuiteVersion 2

typedef struct HostTagSuite {
  // Number of tags attached to the art. kHostBadArtErr for unknown art.
  HostErr (*CountTags)(HostArtHandle art, int32_t* count);
} HostTagSuite;
#ifdef __cplusplus
}
#endif
