// Messages the host sends to a plug-in's entry point, and the records that carry them.
#pragma once

#include "hostapi/HostTypes.h"
#include "hostapi/suites/BasicSuite.h"

#ifdef __cplusplus
extern "C" {
#endif

// Callers and selectors, compared as exact, case-sensitive strings.
#define kHostInterfaceCaller "SP Interface"
#define kHostStartupSelector "Startup"
#define kHostShutdownSelector "Shutdown"
#define kHostAboutSelector "About"

#define kHostAccessCaller "SP Access"
#define kHostReloadSelector "Reload"
#define kHostUnloadSelector "Unload"

#define kHostCacheCaller "SP Cache"
#define kHostPurgeSelector "Plug-in Purge"

#define kHostPropertiesCaller "SP Properties"
#define kHostAcquirePropertySelector "Acquire"
#define kHostReleasePropertySelector "Release"

#define kHostNotifierCaller "AI Notifier"
#define kHostNotifySelector "AI Notify"

#define kHostMenuCaller "AI Menu"
#define kHostGoSelector "AI Go"
#define kHostUpdateSelector "AI Update"

#define kHostFilterCaller "AI Filter"
#define kHostGetParametersSelector "AI Get Parameters"
// the filter's go message uses kHostGoSelector

// Notifier types the host broadcasts.
#define kHostApplicationStartedNotifier "AI Application Started Notifier"
#define kHostApplicationShutdownNotifier "AI Application Shutdown Notifier"

// Every message record starts with this.
typedef struct HostMessageData {
  HostPluginRef self;          // the host's handle for this module
  void* globals;               // kept by the host between messages for the plug-in's own use
  const HostBasicSuite* basic; // acquires every other suite
} HostMessageData;

// "AI Notifier" "AI Notify"
typedef struct HostNotifierMessage {
  HostMessageData d;
  HostNotifierHandle notifier; // the plug-in's registered notifier that fired
  const char* type;            // notifier type, e.g. kHostApplicationStartedNotifier
  void* notifyData;
} HostNotifierMessage;

// "AI Menu" "AI Go" and "AI Update"
typedef struct HostMenuMessage {
  HostMessageData d;
  HostMenuItemHandle menuItem;
} HostMenuMessage;

// "AI Filter" "AI Get Parameters" and "AI Go"
typedef struct HostFilterMessage {
  HostMessageData d;
  HostFilterHandle filter;
  HostMemoryHandle parameters; // the filter's parameter block; empty until the plug-in allocates it
} HostFilterMessage;

// The one symbol a plug-in module exports.
typedef HostErr (*HostPluginMainProc)(const char* caller, const char* selector, void* message);
#define kHostPluginEntryName "PluginMain"

// Marks the entry point for export: a Windows module exports what is marked dllexport, an ELF
// module built with hidden visibility what has default visibility.
#if defined(_WIN32)
#define HOST_PLUGIN_EXPORT __declspec(dllexport)
#else
#define HOST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
}
#endif
