// "AI Dictionary Suite" 6: named values kept with the document.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostDictionarySuite "AI Dictionary Suite"
#define kHostDictionarySuiteVersion 6

typedef struct HostDictionarySuite {
  // Stores an integer under the key in the document's dictionary. kHostBadParameterErr for an
  // empty key.
  HostErr (*SetDocumentInteger)(const char* key, int32_t value);
  // kHostIndexErr when the key has no value.
  HostErr (*GetDocumentInteger)(const char* key, int32_t* value);
} HostDictionarySuite;
#ifdef __cplusplus
}
#endif
