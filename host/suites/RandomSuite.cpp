// "AI Random Suite" 3: one seedable sequence per host.
#include "hostapi/suites/RandomSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostReal FloatRnd() {
  Host* host = enterValueSuite(SuiteFunction::Random_FloatRnd);
  if (!host)
    return 0.0f;
  // 24 random bits fill a float's mantissa exactly, so the result is uniform in [0, 1).
  const auto bits = static_cast<uint32_t>(host->random()() >> 8);
  return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void SetRndSeed(int32_t seed) {
  if (Host* host = enterValueSuite(SuiteFunction::Random_SetRndSeed))
    host->random().seed(static_cast<uint32_t>(seed));
}

constexpr HostRandomSuite kSuite = {FloatRnd, SetRndSeed};

} // namespace

void addRandomSuite(SuiteRegistry& registry) {
  registry.add(kHostRandomSuite, kHostRandomSuiteVersion, &kSuite);
}

} // namespace quorvane::host
