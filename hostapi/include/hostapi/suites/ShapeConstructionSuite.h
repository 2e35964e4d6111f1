// "AI Shape Construction Suite" 4: ready-made paths.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostShapeConstructionSuite "AI Shape Construction Suite"
#define kHostShapeConstructionSuiteVersion 4

typedef struct HostShapeConstructionSuite {
  // A closed four-segment path at the top of the current layer, with the style of new art and
  // corner segments whose handles lie on their anchors. Segment order (top and bottom are used
  // as given, whichever is larger):
  //   reversed 0: (left, top), (left, bottom), (right, bottom), (right, top)
  //   reversed 1: (left, top), (right, top), (right, bottom), (left, bottom)
  HostErr (*NewRect)(HostReal top, HostReal left, HostReal bottom, HostReal right,
                     HostBool reversed, HostArtHandle* art);
} HostShapeConstructionSuite;
#ifdef __cplusplus
}
#endif
