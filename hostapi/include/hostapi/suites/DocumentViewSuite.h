// "AI Document View Suite" 10: the windows onto the document. View coordinates are pixels from
// the view's top-left corner, y down.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostDocumentViewSuite "AI Document View Suite"
#define kHostDocumentViewSuiteVersion 10

typedef struct HostDocumentViewSuite {
  // kHostIndexErr when there is no such view.
  HostErr (*GetNthDocumentView)(int32_t n, HostDocumentViewHandle* view);
  // The artwork point shown at the view's centre.
  HostErr (*GetDocumentViewCenter)(HostDocumentViewHandle view, HostRealPoint* center);
  HostErr (*SetDocumentViewCenter)(HostDocumentViewHandle view, const HostRealPoint* center);
  // 1.0 shows one point as one pixel.
  HostErr (*GetDocumentViewZoom)(HostDocumentViewHandle view, HostReal* zoom);
  // Clamped to the host's zoom range (1/128 to 64). kHostBadParameterErr for a zoom that is
  // not a positive finite number.
  HostErr (*SetDocumentViewZoom)(HostDocumentViewHandle view, HostReal zoom);
  HostErr (*ViewPointToArtworkPoint)(HostDocumentViewHandle view, const HostPoint* viewPoint,
                                     HostRealPoint* artworkPoint);
  HostErr (*ArtworkPointToViewPoint)(HostDocumentViewHandle view, const HostRealPoint* artworkPoint,
                                     HostPoint* viewPoint);
  // The view's pixel rectangle (left and top 0).
  HostErr (*GetDocumentViewBounds)(HostDocumentViewHandle view, HostRect* bounds);
} HostDocumentViewSuite;
#ifdef __cplusplus
}
#endif
