// "AI Document Suite" 11: the current document.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostDocumentSuite "AI Document Suite"
#define kHostDocumentSuiteVersion 11

typedef struct HostDocumentSuite {
  // Page width (h) and height (v) in points. kHostNoDocumentErr.
  HostErr (*GetDocumentPageSize)(HostRealPoint* size);
  // Shows the document's current state at once, also while a modal dialog is up.
  HostErr (*RedrawDocument)(void);
} HostDocumentSuite;
#ifdef __cplusplus
}
#endif
