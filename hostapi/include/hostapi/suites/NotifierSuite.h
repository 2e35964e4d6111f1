// "AI Notifier Suite" 2: subscriptions to host broadcasts, delivered as "AI Notifier" "AI Notify".
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostNotifierSuite "AI Notifier Suite"
#define kHostNotifierSuiteVersion 2

typedef struct HostNotifierSuite {
  // Usually at start-up. Subscribes the plug-in to notifications of the given type under a
  // name of its own; the handle identifies the subscription in later notify messages.
  // kHostBadParameterErr for an empty name or type.
  HostErr (*AddNotifier)(HostPluginRef plugin, const char* name, const char* type,
                         HostNotifierHandle* notifier);
  // Any time. An inactive notifier receives nothing.
  HostErr (*SetNotifierActive)(HostNotifierHandle notifier, HostBool active);
} HostNotifierSuite;
#ifdef __cplusplus
}
#endif
