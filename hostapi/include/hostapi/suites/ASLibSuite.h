// "AS Lib Suite" 2: small library services.
#pragma once
#include "hostapi/HostTypes.h"
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
#define kHostASLibSuite "AS Lib Suite"
#define kHostASLibSuiteVersion 2

typedef struct HostASLibSuite {
  // Length of a zero-terminated text, at most `limit` bytes looked at.
  size_t (*StringLength)(const char* text, size_t limit);
} HostASLibSuite;
#ifdef __cplusplus
}
#endif
