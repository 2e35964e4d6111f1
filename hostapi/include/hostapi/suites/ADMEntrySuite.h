// "ADM Entry Suite" 2: entries of a list.
#pragma once
#include "hostapi/suites/ADMTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMEntrySuite "ADM Entry Suite"
#define kHostADMEntrySuiteVersion 2

typedef struct HostADMEntrySuite {
  void (*SetText)(HostADMEntryRef entry, const char* text);
  void (*SetID)(HostADMEntryRef entry, int32_t id);
  int32_t (*GetID)(HostADMEntryRef entry);
  // Selecting makes the entry the popup's shown choice.
  void (*Select)(HostADMEntryRef entry, HostBool select);
  int32_t (*GetIndex)(HostADMEntryRef entry);
} HostADMEntrySuite;
#ifdef __cplusplus
}
#endif
