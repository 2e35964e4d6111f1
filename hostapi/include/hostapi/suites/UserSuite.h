// "AI User Suite" 6: facts about the running host for the user interface.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostUserSuite "AI User Suite"
#define kHostUserSuiteVersion 6

typedef struct HostUserSuite {
  // The host's name and version, zero-terminated and cut to size.
  HostErr (*GetApplicationName)(char* buffer, int32_t size);
} HostUserSuite;
#ifdef __cplusplus
}
#endif
