// "AI Blend Style Suite" 3: transparency of art.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostBlendStyleSuite "AI Blend Style Suite"
#define kHostBlendStyleSuiteVersion 3

typedef struct HostBlendStyleSuite {
  // 1 for unknown art.
  HostReal (*GetOpacity)(HostArtHandle art);
  // Opacity 0 (transparent) to 1; values outside are clamped. kHostBadArtErr for unknown art,
  // kHostBadParameterErr for a non-finite value.
  HostErr (*SetOpacity)(HostArtHandle art, HostReal opacity);
} HostBlendStyleSuite;
#ifdef __cplusplus
}
#endif
