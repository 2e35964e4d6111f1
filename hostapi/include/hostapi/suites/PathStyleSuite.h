// "AI Path Style Suite" 10: fill, stroke and stroke width of path art.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostPathStyleSuite "AI Path Style Suite"
#define kHostPathStyleSuiteVersion 10

typedef struct HostPathStyleSuite {
  // kHostBadArtErr for an unknown art.
  HostErr (*GetPathStyle)(HostArtHandle art, HostPathStyle* style);
  // kHostBadParameterErr for an unknown colour kind, a non-finite value or a negative width;
  // colour components are kept as given.
  HostErr (*SetPathStyle)(HostArtHandle art, const HostPathStyle* style);
} HostPathStyleSuite;
#ifdef __cplusplus
}
#endif
