// "AI Blend Style Suite" 3: transparency of art.
#include "hostapi/suites/BlendStyleSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <algorithm>
#include <cmath>

namespace quorvane::host {
namespace {

// There is no error result, so 1.0 (fully opaque) comes back when entry fails or the art cannot be
// found.
HostReal GetOpacity(HostArtHandle art) {
  Host* host = enterValueSuite(SuiteFunction::BlendStyle_GetOpacity);
  const PathArt* path = host ? findArt(*host, SuiteFunction::BlendStyle_GetOpacity, art) : nullptr;
  return path ? path->opacity : 1.0f;
}

HostErr SetOpacity(HostArtHandle art, HostReal opacity) {
  if (HostErr err = enterSuite(SuiteFunction::BlendStyle_SetOpacity))
    return err;
  Host& host = currentHost();
  Document& document = host.document();
  if (!findArt(host, SuiteFunction::BlendStyle_SetOpacity, art))
    return kHostBadArtErr;
  // NaN and infinities are refused. Any finite value is clamped, so 1.5 is stored as 1 and -0.2 as
  // 0.
  if (!std::isfinite(opacity))
    return kHostBadParameterErr;
  return guarded([&] {
    document.editArt(art)->opacity = std::clamp(opacity, 0.0f, 1.0f);
    return kHostNoErr;
  });
}

constexpr HostBlendStyleSuite kSuite = {GetOpacity, SetOpacity};

} // namespace

void addBlendStyleSuite(SuiteRegistry& registry) {
  registry.add(kHostBlendStyleSuite, kHostBlendStyleSuiteVersion, &kSuite);
}

} // namespace quorvane::host
