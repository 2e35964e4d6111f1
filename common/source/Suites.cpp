/*
 * Defines the global suite pointers and fills them from the host. The constructor acquires the
 * base table, then the plug-in's gImportSuites, counting in fBaseAcquired and fPluginAcquired how
 * many of each succeeded. Those counts let a failed constructor, and later the destructor, release
 * exactly what was taken, plug-in suites before base ones. sSPBasic must be set before a Suites is
 * made or destroyed.
 */
#include "Suites.h"

#include "BaseSuites.h"

const HostBasicSuite* sSPBasic = nullptr;
const HostAccessSuite* sSPAccess = nullptr;
const HostPluginsSuite* sSPPlugins = nullptr;
const HostNotifierSuite* sAINotifier = nullptr;
const HostContextSuite* sAIAppContext = nullptr;
const HostADMBasicSuite10* sADMBasic = nullptr;

namespace {

// Turns a typed global's address into the void** the table stores, so AcquireSuite writes the
// suite straight into that global.
template <typename T> const void** Slot(const T*& global) {
  return reinterpret_cast<const void**>(&global);
}

const ImportSuite kBaseSuites[] = {
    {kHostAccessSuite, kHostAccessSuiteVersion, Slot(sSPAccess)},
    {kHostPluginsSuite, kHostPluginsSuiteVersion, Slot(sSPPlugins)},
    {kHostNotifierSuite, kHostNotifierSuiteVersion, Slot(sAINotifier)},
    {kHostContextSuite, kHostContextSuiteVersion, Slot(sAIAppContext)},
    {kHostADMBasicSuite, kHostADMBasicSuiteVersion10, Slot(sADMBasic)},
};
constexpr int32_t kBaseSuiteCount = sizeof kBaseSuites / sizeof kBaseSuites[0];

} // namespace

Suites::Suites() {
  fError = AcquireTable(kBaseSuites, kBaseSuiteCount, &fBaseAcquired);
  if (fError == kHostNoErr) {
    // The plug-in table is tried only if every base suite was acquired; otherwise fPluginAcquired
    // stays 0.
    fError = AcquireTable(gImportSuites, gImportSuiteCount, &fPluginAcquired);
  }
  if (fError != kHostNoErr) {
    ReleaseTable(gImportSuites, fPluginAcquired);
    ReleaseTable(kBaseSuites, fBaseAcquired);
    // Zeroed so the destructor does not release these suites a second time.
    fPluginAcquired = fBaseAcquired = 0;
  }
}

Suites::~Suites() {
  ReleaseTable(gImportSuites, fPluginAcquired);
  ReleaseTable(kBaseSuites, fBaseAcquired);
}

HostErr Suites::AcquireTable(const ImportSuite* table, int32_t count, int32_t* acquired) {
  for (int32_t i = 0; i < count; ++i) {
    // If the third of five suites fails, acquired stays 2, the third global is nulled, and only
    // the first two are later released.
    const HostErr error = sSPBasic->AcquireSuite(table[i].name, table[i].version, table[i].suite);
    if (error != kHostNoErr) {
      *table[i].suite = nullptr;
      return error;
    }
    *acquired = i + 1;
  }
  return kHostNoErr;
}

// Releases in reverse order and empties the globals, so nothing uses a released suite.
void Suites::ReleaseTable(const ImportSuite* table, int32_t count) {
  // A count of 0 releases nothing.
  for (int32_t i = count - 1; i >= 0; --i) {
    sSPBasic->ReleaseSuite(table[i].name, table[i].version);
    *table[i].suite = nullptr;
  }
}
