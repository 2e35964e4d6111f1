// "AI Undo Suite" 4: every host message that changes the document is one undo step.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostUndoSuite "AI Undo Suite"
#define kHostUndoSuiteVersion 4

typedef struct HostUndoSuite {
  // Inside a message. Takes back every change to the document made since the host sent the
  // current message (art added or changed, layers added), so the document is as it was then.
  HostErr (*UndoChanges)(void);
} HostUndoSuite;
#ifdef __cplusplus
}
#endif
