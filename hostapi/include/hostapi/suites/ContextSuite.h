// "AI Context Suite" 4: brackets plug-in work that the host must see as the plug-in's own.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostContextSuite "AI Context Suite"
#define kHostContextSuiteVersion 4

typedef struct HostContextSuite {
  // Opens an application context; every push is matched by one pop, innermost first.
  HostErr (*PushAppContext)(HostPluginRef plugin, HostAppContextHandle* context);
  // kHostBadParameterErr when the context is not the innermost open one.
  HostErr (*PopAppContext)(HostAppContextHandle context);
} HostContextSuite;
#ifdef __cplusplus
}
#endif
