// "AI Transform Art Suite" 1: matrix transforms of art.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostTransformArtSuite "AI Transform Art Suite"
#define kHostTransformArtSuiteVersion 1

enum {
  kHostTransformObjects = 1,     // move the anchors and handles
  kHostTransformStrokeWidth = 2, // multiply the stroke width by lineScale
};

typedef struct HostTransformArtSuite {
  // kHostBadArtErr for unknown art; kHostBadParameterErr for a non-finite matrix or line scale.
  HostErr (*TransformArt)(HostArtHandle art, const HostRealMatrix* matrix, HostReal lineScale,
                          int32_t flags);
} HostTransformArtSuite;
#ifdef __cplusplus
}
#endif
