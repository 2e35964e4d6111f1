// "AI Transform Art Suite" 1: matrix transforms of art.
#include "hostapi/suites/TransformArtSuite.h"

#include "document/Matrix.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cmath>

namespace quorvane::host {
namespace {

HostErr TransformArt(HostArtHandle art, const HostRealMatrix* matrix, HostReal lineScale,
                     int32_t flags) {
  if (HostErr err = enterSuite(SuiteFunction::TransformArt_TransformArt))
    return err;
  Host& host = currentHost();
  Document& document = host.document();
  if (!findArt(host, SuiteFunction::TransformArt_TransformArt, art))
    return kHostBadArtErr;
  if (!matrix || !isFinite(*matrix) || !std::isfinite(lineScale))
    return kHostBadParameterErr;
  // A finite matrix can still carry a far point past the float range; such a result is
  // refused and the art left as it was.
  return guarded([&] {
    return transformPath(*document.editArt(art), *matrix, lineScale, flags) ? kHostNoErr
                                                                            : kHostBadParameterErr;
  });
}

constexpr HostTransformArtSuite kSuite = {TransformArt};

} // namespace

void addTransformArtSuite(SuiteRegistry& registry) {
  registry.add(kHostTransformArtSuite, kHostTransformArtSuiteVersion, &kSuite);
}

} // namespace quorvane::host
