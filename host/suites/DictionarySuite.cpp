// "AI Dictionary Suite" 6: named integers kept with the document.
#include "hostapi/suites/DictionarySuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr SetDocumentInteger(const char* key, int32_t value) {
  if (HostErr err = enterSuite(SuiteFunction::Dictionary_SetDocumentInteger))
    return err;
  // Setting refuses an empty key, but getting only refuses null, so reading "" just finds nothing
  // through this suite.
  if (!key || !*key)
    return kHostBadParameterErr;
  return guarded([&] {
    currentHost().document().setInteger(key, value);
    return kHostNoErr;
  });
}

HostErr GetDocumentInteger(const char* key, int32_t* value) {
  if (HostErr err = enterSuite(SuiteFunction::Dictionary_GetDocumentInteger))
    return err;
  if (!key || !value)
    return kHostBadParameterErr;
  return guarded([&] {
    const std::optional<int32_t> stored = currentHost().document().integer(key);
    // A key never set gives kHostIndexErr and leaves *value as it was.
    if (!stored)
      return kHostIndexErr;
    *value = *stored;
    return kHostNoErr;
  });
}

constexpr HostDictionarySuite kSuite = {SetDocumentInteger, GetDocumentInteger};

} // namespace

void addDictionarySuite(SuiteRegistry& registry) {
  registry.add(kHostDictionarySuite, kHostDictionarySuiteVersion, &kSuite);
}

} // namespace quorvane::host
