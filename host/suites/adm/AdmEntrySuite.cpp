// "ADM Entry Suite" 2, until the dialog manager exists: there are no entries to act on.
#include "hostapi/suites/ADMEntrySuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

void SetText(HostADMEntryRef, const char*) {
  (void)enterValueSuite(SuiteFunction::AdmEntry_SetText);
}
void SetID(HostADMEntryRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmEntry_SetID);
}
int32_t GetID(HostADMEntryRef) {
  (void)enterValueSuite(SuiteFunction::AdmEntry_GetID);
  return 0;
}
void Select(HostADMEntryRef, HostBool) {
  (void)enterValueSuite(SuiteFunction::AdmEntry_Select);
}
int32_t GetIndex(HostADMEntryRef) {
  (void)enterValueSuite(SuiteFunction::AdmEntry_GetIndex);
  return 0;
}

constexpr HostADMEntrySuite kSuite = {SetText, SetID, GetID, Select, GetIndex};

} // namespace

void addAdmEntrySuite(SuiteRegistry& registry) {
  registry.add(kHostADMEntrySuite, kHostADMEntrySuiteVersion, &kSuite);
}

} // namespace quorvane::host
