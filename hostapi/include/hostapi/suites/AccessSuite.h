// "SP Access Suite" 3: facts about a loaded plug-in module.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostAccessSuite "SP Access Suite"
#define kHostAccessSuiteVersion 3

typedef struct HostAccessSuite {
  // Any time. Writes the module's file path, zero-terminated and cut to size.
  // kHostBadParameterErr for an unknown plug-in or a buffer of size 0.
  HostErr (*GetPluginFilePath)(HostPluginRef plugin, char* buffer, int32_t size);
} HostAccessSuite;
#ifdef __cplusplus
}
#endif
