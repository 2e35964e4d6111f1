// "SP Plug-ins Suite" 4: the host's list of plug-ins.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostPluginsSuite "SP Plug-ins Suite"
#define kHostPluginsSuiteVersion 4

typedef struct HostPluginsSuite {
  // At start-up. Names the plug-in in the host's lists (at most 255 bytes are kept).
  HostErr (*SetPluginName)(HostPluginRef plugin, const char* name);
  // Any time. The name lives as long as the plug-in.
  HostErr (*GetPluginName)(HostPluginRef plugin, const char** name);
} HostPluginsSuite;
#ifdef __cplusplus
}
#endif
