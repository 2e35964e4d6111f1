// "AI Swatch List Suite" 5: the document's swatches. Position 0 is "[None]", 1 "[Registration]".
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostSwatchListSuite "AI Swatch List Suite"
#define kHostSwatchListSuiteVersion 5

// The list argument: 0 names the current document's swatch list.
typedef struct HostSwatchListOpaque* HostSwatchListRef;

typedef struct HostSwatchListSuite {
  // Number of swatches; 0 for an unknown list.
  int32_t (*CountSwatches)(HostSwatchListRef list);
  // The swatch at the 0-based position, or null when there is none.
  HostSwatchHandle (*GetNthSwatch)(HostSwatchListRef list, int32_t n);
  // kHostBadParameterErr for a null or unknown swatch; the colour is then left as it was.
  HostErr (*GetSwatchColor)(HostSwatchHandle swatch, HostColor* color);
  // The name lives as long as the swatch. kHostBadParameterErr as above.
  HostErr (*GetSwatchName)(HostSwatchHandle swatch, const char** name);
} HostSwatchListSuite;
#ifdef __cplusplus
}
#endif
