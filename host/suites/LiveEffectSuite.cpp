// "AI Live Effect Suite" 4: this host has no way to register live effects, so there are none.
#include "hostapi/suites/LiveEffectSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr CountLiveEffects(int32_t* count) {
  if (HostErr err = enterSuite(SuiteFunction::LiveEffect_CountLiveEffects))
    return err;
  if (!count)
    return kHostBadParameterErr;
  *count = 0;
  return kHostNoErr;
}

constexpr HostLiveEffectSuite kSuite = {CountLiveEffects};

} // namespace

void addLiveEffectSuite(SuiteRegistry& registry) {
  registry.add(kHostLiveEffectSuite, kHostLiveEffectSuiteVersion, &kSuite);
}

} // namespace quorvane::host
