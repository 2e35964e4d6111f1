// "AI Tag Suite" 2: named texts attached to art. Nothing on this host attaches tags, so art
// carries none.
#include "hostapi/suites/TagSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr CountTags(HostArtHandle art, int32_t* count) {
  if (HostErr err = enterSuite(SuiteFunction::Tag_CountTags))
    return err;
  if (!findArt(currentHost(), SuiteFunction::Tag_CountTags, art))
    return kHostBadArtErr;
  if (!count)
    return kHostBadParameterErr;
  *count = 0;
  return kHostNoErr;
}

constexpr HostTagSuite kSuite = {CountTags};

} // namespace

void addTagSuite(SuiteRegistry& registry) {
  registry.add(kHostTagSuite, kHostTagSuiteVersion, &kSuite);
}

} // namespace quorvane::host
