// Acquisition and release of the host suites a plug-in holds in global pointers.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

struct ImportSuite {
  const char* name;
  int32_t version;
  const void** suite; // the global that holds the suite
};

// The plug-in's own table, in acquisition order (defined by the plug-in).
extern const ImportSuite gImportSuites[];
extern const int32_t gImportSuiteCount;

// Acquires the base's suites, then the plug-in's table; all are required. On failure every
// suite acquired so far is released again and Error() tells the first failing code.
class Suites {
public:
  Suites();
  ~Suites();
  Suites(const Suites&) = delete;
  Suites& operator=(const Suites&) = delete;

  HostErr Error() const { return fError; }
  HostErr AcquireOptional() { return kHostNoErr; } // this plug-in has no optional suites

private:
  HostErr AcquireTable(const ImportSuite* table, int32_t count, int32_t* acquired);
  void ReleaseTable(const ImportSuite* table, int32_t count);

  HostErr fError = kHostNoErr;
  int32_t fBaseAcquired = 0;
  int32_t fPluginAcquired = 0;
};
