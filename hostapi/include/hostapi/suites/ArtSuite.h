// "AI Art Suite" 14: the document's art objects. Art is created in the current layer.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostArtSuite "AI Art Suite"
#define kHostArtSuiteVersion 14

typedef struct HostArtSuite {
  // Inside a message that may change the document. Makes empty art of the kind (only
  // kHostPathArt) at the placement (only kHostPlaceAboveAll: top of the current layer), with the
  // style of new art. kHostBadParameterErr for other kinds or placements; kHostNoDocumentErr.
  HostErr (*NewArt)(int32_t kind, int32_t placement, HostArtHandle reference, HostArtHandle* art);
  // Copies the art with its segments, style, opacity and guide state to the top of the
  // reference art's layer (kHostPlaceAboveAll). kHostBadArtErr for an unknown art.
  HostErr (*DuplicateArt)(HostArtHandle art, int32_t placement, HostArtHandle reference,
                          HostArtHandle* copy);
  // Geometric bounds of the path's curves (not of its handles), top above bottom.
  // An empty path gives all zeros. kHostBadArtErr for an unknown art.
  HostErr (*GetArtBounds)(HostArtHandle art, HostRealRect* bounds);
} HostArtSuite;
#ifdef __cplusplus
}
#endif
