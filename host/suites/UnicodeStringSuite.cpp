// "AI Unicode String Suite" 6: the platform encoding here is UTF-8, so conversion validates and
// copies.
#include "hostapi/suites/UnicodeStringSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"
#include "suites/TextCopy.h"

namespace quorvane::host {
namespace {

HostErr ToPlatform(const char* utf8, char* buffer, int32_t size, int32_t* length) {
  if (length)
    *length = 0;
  if (HostErr err = enterSuite(SuiteFunction::UnicodeString_ToPlatform))
    return err;
  if (!utf8 || !buffer || size < 1 || !isValidUtf8(utf8))
    return kHostBadParameterErr;
  const int32_t written = copyText(utf8, buffer, size);
  if (length)
    *length = written;
  return kHostNoErr;
}

constexpr HostUnicodeStringSuite kSuite = {ToPlatform};

} // namespace

void addUnicodeStringSuite(SuiteRegistry& registry) {
  registry.add(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &kSuite);
}

} // namespace quorvane::host
