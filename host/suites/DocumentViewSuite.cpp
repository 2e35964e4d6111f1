// "AI Document View Suite" 10: the windows onto the document.
#include "hostapi/suites/DocumentViewSuite.h"

#include "document/Handles.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cmath>

namespace quorvane::host {
namespace {

// A view handle is an encoded index. decodeIndex turns it back and checks it against the current
// view count, so a handle is accepted only while its index is below that count. Otherwise null
// comes back and the callers report kHostBadParameterErr.
DocumentView* findView(HostDocumentViewHandle view) {
  Document& document = currentHost().document();
  const std::optional<size_t> index = decodeIndex(view, document.viewCount());
  return index ? &document.view(*index) : nullptr;
}

// Unlike the other functions here, this one clears its output first and reports a bad n as
// kHostIndexErr, not kHostBadParameterErr.
HostErr GetNthDocumentView(int32_t n, HostDocumentViewHandle* view) {
  if (view)
    *view = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_GetNthDocumentView))
    return err;
  if (!view)
    return kHostBadParameterErr;
  // n is checked while it is still signed, so -1 is refused instead of wrapping to a huge size_t.
  // With 2 views, n = 0 or 1 succeeds and n = 2 gives kHostIndexErr.
  if (n < 0 || static_cast<size_t>(n) >= currentHost().document().viewCount())
    return kHostIndexErr;
  *view = encodeIndex<HostDocumentViewHandle>(static_cast<size_t>(n));
  return kHostNoErr;
}

HostErr GetDocumentViewCenter(HostDocumentViewHandle view, HostRealPoint* center) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_GetDocumentViewCenter))
    return err;
  const DocumentView* v = findView(view);
  if (!v || !center)
    return kHostBadParameterErr;
  *center = v->center();
  return kHostNoErr;
}

HostErr SetDocumentViewCenter(HostDocumentViewHandle view, const HostRealPoint* center) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_SetDocumentViewCenter))
    return err;
  DocumentView* v = findView(view);
  // Non-finite coordinates are refused before setCenter, so no NaN or infinity reaches the view
  // through this call.
  if (!v || !center || !std::isfinite(center->h) || !std::isfinite(center->v))
    return kHostBadParameterErr;
  v->setCenter(*center);
  return kHostNoErr;
}

HostErr GetDocumentViewZoom(HostDocumentViewHandle view, HostReal* zoom) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_GetDocumentViewZoom))
    return err;
  const DocumentView* v = findView(view);
  if (!v || !zoom)
    return kHostBadParameterErr;
  *zoom = v->zoom();
  return kHostNoErr;
}

HostErr SetDocumentViewZoom(HostDocumentViewHandle view, HostReal zoom) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_SetDocumentViewZoom))
    return err;
  DocumentView* v = findView(view);
  // setZoom reports whether it took the value, so a refused zoom and a bad handle both give
  // kHostBadParameterErr.
  if (!v || !v->setZoom(zoom))
    return kHostBadParameterErr;
  return kHostNoErr;
}

HostErr ViewPointToArtworkPoint(HostDocumentViewHandle view, const HostPoint* viewPoint,
                                HostRealPoint* artworkPoint) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_ViewPointToArtworkPoint))
    return err;
  const DocumentView* v = findView(view);
  if (!v || !viewPoint || !artworkPoint)
    return kHostBadParameterErr;
  *artworkPoint = v->toArtwork(*viewPoint);
  return kHostNoErr;
}

HostErr ArtworkPointToViewPoint(HostDocumentViewHandle view, const HostRealPoint* artworkPoint,
                                HostPoint* viewPoint) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_ArtworkPointToViewPoint))
    return err;
  const DocumentView* v = findView(view);
  // Only this direction, whose input is real-valued, checks its coordinates for finiteness.
  if (!v || !artworkPoint || !viewPoint || !std::isfinite(artworkPoint->h) ||
      !std::isfinite(artworkPoint->v))
    return kHostBadParameterErr;
  *viewPoint = v->toView(*artworkPoint);
  return kHostNoErr;
}

HostErr GetDocumentViewBounds(HostDocumentViewHandle view, HostRect* bounds) {
  if (HostErr err = enterSuite(SuiteFunction::DocumentView_GetDocumentViewBounds))
    return err;
  const DocumentView* v = findView(view);
  if (!v || !bounds)
    return kHostBadParameterErr;
  *bounds = v->bounds();
  return kHostNoErr;
}

// Aggregate initialisation fills the suite's fields in order, so the entries must follow the field
// order of HostDocumentViewSuite.
constexpr HostDocumentViewSuite kSuite = {
    GetNthDocumentView,  GetDocumentViewCenter,   SetDocumentViewCenter,   GetDocumentViewZoom,
    SetDocumentViewZoom, ViewPointToArtworkPoint, ArtworkPointToViewPoint, GetDocumentViewBounds};

} // namespace

void addDocumentViewSuite(SuiteRegistry& registry) {
  registry.add(kHostDocumentViewSuite, kHostDocumentViewSuiteVersion, &kSuite);
}

} // namespace quorvane::host
