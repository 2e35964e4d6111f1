// "SP Basic Suite" 4: the way to every other suite.
#include "hostapi/suites/BasicSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr AcquireSuite(const char* name, int32_t version, const void** suite) {
  if (HostErr err = enterSuite(SuiteFunction::Basic_AcquireSuite)) {
    if (suite)
      *suite = nullptr;
    return err;
  }
  return currentHost().suites().acquire(name, version, suite);
}

HostErr ReleaseSuite(const char* name, int32_t version) {
  if (HostErr err = enterSuite(SuiteFunction::Basic_ReleaseSuite))
    return err;
  return currentHost().suites().release(name, version);
}

constexpr HostBasicSuite kSuite = {AcquireSuite, ReleaseSuite};

} // namespace

const HostBasicSuite& basicSuite() {
  return kSuite;
}

void addBasicSuite(SuiteRegistry& registry) {
  registry.add(kHostBasicSuite, kHostBasicSuiteVersion, &kSuite);
}

} // namespace quorvane::host
