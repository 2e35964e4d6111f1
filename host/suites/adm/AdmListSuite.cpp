// "ADM List Suite" 1, until the dialog manager exists: no lists, so no entries.
#include "hostapi/suites/ADMListSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostADMEntryRef InsertEntry(HostADMListRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmList_InsertEntry);
  return nullptr;
}
HostADMEntryRef GetEntry(HostADMListRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmList_GetEntry);
  return nullptr;
}
HostADMEntryRef GetActiveEntry(HostADMListRef) {
  (void)enterValueSuite(SuiteFunction::AdmList_GetActiveEntry);
  return nullptr;
}
int32_t NumberOfEntries(HostADMListRef) {
  (void)enterValueSuite(SuiteFunction::AdmList_NumberOfEntries);
  return 0;
}

constexpr HostADMListSuite kSuite = {InsertEntry, GetEntry, GetActiveEntry, NumberOfEntries};

} // namespace

void addAdmListSuite(SuiteRegistry& registry) {
  registry.add(kHostADMListSuite, kHostADMListSuiteVersion, &kSuite);
}

} // namespace quorvane::host
