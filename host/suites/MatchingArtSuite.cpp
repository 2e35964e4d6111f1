// "AI Matching Art Suite" 5: art found by a condition.
#include "hostapi/suites/MatchingArtSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr CountPathArt(int32_t* count) {
  // enterSuite runs before the argument check, so when it refuses the call its code is returned
  // even for a null count.
  if (HostErr err = enterSuite(SuiteFunction::MatchingArt_CountPathArt))
    return err;
  if (!count)
    return kHostBadParameterErr;
  *count = static_cast<int32_t>(currentHost().document().pathCount());
  // The count is the document's pathCount narrowed to int32_t, and no condition filters it here.
  return kHostNoErr;
}

constexpr HostMatchingArtSuite kSuite = {CountPathArt};

} // namespace

void addMatchingArtSuite(SuiteRegistry& registry) {
  registry.add(kHostMatchingArtSuite, kHostMatchingArtSuiteVersion, &kSuite);
}

} // namespace quorvane::host
