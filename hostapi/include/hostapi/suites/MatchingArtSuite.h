// "AI Matching Art Suite" 5: art found by a condition.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostMatchingArtSuite "AI Matching Art Suite"
#define kHostMatchingArtSuiteVersion 5

typedef struct HostMatchingArtSuite {
  // Number of path art objects in the document, guides included.
  HostErr (*CountPathArt)(int32_t* count);
} HostMatchingArtSuite;
#ifdef __cplusplus
}
#endif
