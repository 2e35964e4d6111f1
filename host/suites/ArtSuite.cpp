// "AI Art Suite" 14: the document's art objects.
#include "hostapi/suites/ArtSuite.h"

#include "document/Bezier.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Only a path placed above all is accepted, and the reference handle is ignored. *art is cleared
// first, so it is null after every failure, including a failed entry.
HostErr NewArt(int32_t kind, int32_t placement, HostArtHandle /*reference*/, HostArtHandle* art) {
  if (art)
    *art = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Art_NewArt))
    return err;
  if (!art || kind != kHostPathArt || placement != kHostPlaceAboveAll)
    return kHostBadParameterErr;
  return guarded([&] {
    *art = currentHost().document().newPath();
    return kHostNoErr;
  });
}

HostErr DuplicateArt(HostArtHandle art, int32_t placement, HostArtHandle reference,
                     HostArtHandle* copy) {
  if (copy)
    *copy = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Art_DuplicateArt))
    return err;
  Host& host = currentHost();
  Document& document = host.document();
  // Both handles are checked before the placement, so a bad handle gives kHostBadArtErr even when
  // the placement is also wrong. A null reference is allowed.
  if (!findArt(host, SuiteFunction::Art_DuplicateArt, art) ||
      (reference && !findArt(host, SuiteFunction::Art_DuplicateArt, reference)))
    return kHostBadArtErr;
  if (!copy || placement != kHostPlaceAboveAll)
    return kHostBadParameterErr;
  return guarded([&] {
    *copy = document.duplicateArt(art, reference);
    return kHostNoErr;
  });
}

// The bounds are computed from the path's segments and its closed flag. A bad handle is reported
// before a null bounds pointer, and bounds is left as it was on failure.
HostErr GetArtBounds(HostArtHandle art, HostRealRect* bounds) {
  if (HostErr err = enterSuite(SuiteFunction::Art_GetArtBounds))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::Art_GetArtBounds, art);
  if (!path)
    return kHostBadArtErr;
  if (!bounds)
    return kHostBadParameterErr;
  *bounds = pathBounds(path->segments, path->closed);
  return kHostNoErr;
}

constexpr HostArtSuite kSuite = {NewArt, DuplicateArt, GetArtBounds};

} // namespace

void addArtSuite(SuiteRegistry& registry) {
  registry.add(kHostArtSuite, kHostArtSuiteVersion, &kSuite);
}

} // namespace quorvane::host
