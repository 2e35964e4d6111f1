// "AI User Suite" 6: facts about the running host.
#include "hostapi/suites/UserSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"
#include "suites/TextCopy.h"

namespace quorvane::host {
namespace {

constexpr const char* kApplicationName = "Quorvane Stand-in Host 1.0";

HostErr GetApplicationName(char* buffer, int32_t size) {
  if (HostErr err = enterSuite(SuiteFunction::User_GetApplicationName))
    return err;
  // Null or empty buffers are refused here, before copyText could silently write nothing.
  if (!buffer || size < 1)
    return kHostBadParameterErr;
  // A short buffer still gets a zero-terminated prefix cut at a character boundary and kHostNoErr;
  // size 8 receives at most the first 7 bytes, and the byte count is dropped.
  copyText(kApplicationName, buffer, size);
  return kHostNoErr;
}

constexpr HostUserSuite kSuite = {GetApplicationName};

} // namespace

void addUserSuite(SuiteRegistry& registry) {
  registry.add(kHostUserSuite, kHostUserSuiteVersion, &kSuite);
}

} // namespace quorvane::host
