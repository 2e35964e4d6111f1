// "ADM List Suite" 1: the entry lists of popup items.
#pragma once
#include "hostapi/suites/ADMTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMListSuite "ADM List Suite"
#define kHostADMListSuiteVersion 1

typedef struct HostADMListSuite {
  // Inserts a new entry at the 0-based position (clamped to the list's end).
  HostADMEntryRef (*InsertEntry)(HostADMListRef list, int32_t index);
  // Null past the end.
  HostADMEntryRef (*GetEntry)(HostADMListRef list, int32_t index);
  // The chosen entry, or null when none is chosen.
  HostADMEntryRef (*GetActiveEntry)(HostADMListRef list);
  int32_t (*NumberOfEntries)(HostADMListRef list);
} HostADMListSuite;
#ifdef __cplusplus
}
#endif
