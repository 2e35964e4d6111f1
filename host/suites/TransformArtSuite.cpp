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
  return guarded([&] {
    transformPath(*document.editArt(art), *matrix, lineScale, flags);
    return kHostNoErr;
  });
}

constexpr HostTransformArtSuite kSuite = {TransformArt};

} // namespace

void addTransformArtSuite(SuiteRegistry& registry) {
  registry.add(kHostTransformArtSuite, kHostTransformArtSuiteVersion, &kSuite);
}

} // namespace quorvane::host
