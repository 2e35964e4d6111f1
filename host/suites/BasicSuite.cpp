// "SP Basic Suite" 4: the way to every other suite.
#include "hostapi/suites/BasicSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Looks the suite up in the host's registry. A not-found result is recorded as a missing suite. In
// strict mode, every acquire, found or not, goes to the contract check together with the registry.
HostErr AcquireSuite(const char* name, int32_t version, const void** suite) {
  // Only a failed entry clears *suite here; on other failures *suite is whatever the registry's
  // acquire left.
  if (HostErr err = enterSuite(SuiteFunction::Basic_AcquireSuite)) {
    if (suite)
      *suite = nullptr;
    return err;
  }
  Host& host = currentHost();
  const HostErr result = host.suites().acquire(name, version, suite);
  if (result == kHostSuiteNotFoundErr) [[unlikely]]
    host.noteMissingSuite(name, version);
  if (host.strict()) [[unlikely]]
    host.contract().acquired(name, version, result, host.suites());
  return result;
}

// Mirrors AcquireSuite, except that releasing an unknown suite is not recorded as missing.
HostErr ReleaseSuite(const char* name, int32_t version) {
  if (HostErr err = enterSuite(SuiteFunction::Basic_ReleaseSuite))
    return err;
  Host& host = currentHost();
  const HostErr result = host.suites().release(name, version);
  if (host.strict()) [[unlikely]]
    host.contract().released(name, version, result);
  return result;
}

constexpr HostBasicSuite kSuite = {AcquireSuite, ReleaseSuite};

} // namespace

// Returns the very table that addBasicSuite registers, so the basic suite in a message record and
// an acquired one share one address.
const HostBasicSuite& basicSuite() {
  return kSuite;
}

void addBasicSuite(SuiteRegistry& registry) {
  registry.add(kHostBasicSuite, kHostBasicSuiteVersion, &kSuite);
}

} // namespace quorvane::host
