// "AS Lib Suite" 2: small library services.
#include "hostapi/suites/ASLibSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cstring>

namespace quorvane::host {
namespace {

// Counts bytes up to the first zero but never past limit, and counts a null text as 0. The length
// is returned even when entry fails, because enterValueSuite's result is ignored.
size_t StringLength(const char* text, size_t limit) {
  (void)enterValueSuite(SuiteFunction::ASLib_StringLength);
  return text ? strnlen(text, limit) : 0;
}

constexpr HostASLibSuite kSuite = {StringLength};

} // namespace

void addASLibSuite(SuiteRegistry& registry) {
  registry.add(kHostASLibSuite, kHostASLibSuiteVersion, &kSuite);
}

} // namespace quorvane::host
