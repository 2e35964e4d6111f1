// "SP Basic Suite" 4: handed to the plug-in in every message record; the way to every other suite.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostBasicSuite "SP Basic Suite"
#define kHostBasicSuiteVersion 4

typedef struct HostBasicSuite {
  // Any time. Gives the suite's function table for that exact name and version.
  // kHostSuiteNotFoundErr when the host has no such suite or version.
  HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  // Any time after a successful acquire of the same name and version. kHostBadParameterErr when
  // the suite was not acquired.
  HostErr (*ReleaseSuite)(const char* name, int32_t version);
} HostBasicSuite;
#ifdef __cplusplus
}
#endif
