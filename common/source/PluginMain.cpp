// The module's one exported symbol: every host message enters here.
#include <chrono>
#include <cstring>

#include "BaseSuites.h"
#include "ErrorReporter.h"
#include "Plugin.h"

namespace {

// Reports failures while there is no plug-in object (start-up failed, or after shutdown).
struct FallbackReporter {
  // The error and time carried between reports; with the 5-second timeout and the true flag below
  // they match Plugin's own fErrorTimeout and fSupressDuplicateErrors defaults.
  HostErr lastError = kHostNoErr;
  std::chrono::steady_clock::time_point lastTime{};
  void Report(HostPluginRef pluginRef, HostErr error) {
    ShowErrorAlert(pluginRef, error, lastError, lastTime, std::chrono::seconds(5), true);
  }
};
FallbackReporter gFallbackReporter;

bool Is(const char* a, const char* b) {
  return std::strcmp(a, b) == 0;
}

HostErr Dispatch(const char* caller, const char* selector, HostMessageData* message) {
  // globals holds the plug-in object between calls; it is null before start-up, after a failed
  // start-up and after shutdown.
  auto* plugin = static_cast<Plugin*>(message->globals);

  if (Is(caller, kHostInterfaceCaller) && Is(selector, kHostStartupSelector)) {
    plugin = AllocatePlugin(message->self);
    if (plugin == nullptr) {
      gFallbackReporter.Report(message->self, kHostOutOfMemoryErr);
      return kHostOutOfMemoryErr;
    }
    // Stored before StartupPlugin runs, so globals already names the object during start-up; a
    // failed start-up deletes it and nulls globals, so later messages find no object.
    message->globals = plugin;
    const HostErr error = plugin->StartupPlugin(message);
    if (error != kHostNoErr) {
      delete plugin;
      message->globals = nullptr;
      gFallbackReporter.Report(message->self, error);
    }
    return error;
  }

  // Shutdown with no object returns no error.
  if (Is(caller, kHostInterfaceCaller) && Is(selector, kHostShutdownSelector)) {
    HostErr error = kHostNoErr;
    if (plugin != nullptr) {
      error = plugin->ShutdownPlugin(message);
      delete plugin;
      message->globals = nullptr;
      if (error != kHostNoErr) {
        gFallbackReporter.Report(message->self, error);
      }
    }
    return error;
  }

  // Any other message arriving without an object is ignored as a success.
  if (plugin == nullptr) {
    return kHostNoErr;
  }

  HostErr error = kHostNoErr;
  // A reload first re-points the surviving object at this module's code, before any virtual call
  // on it, and is routed even when no suites are held; other messages reach Message only while
  // suites are held.
  if (Is(caller, kHostAccessCaller) && Is(selector, kHostReloadSelector)) {
    FixupReload(plugin);
    error = plugin->ReloadPlugin(message);
  } else if (plugin->HoldsSuites()) {
    error = plugin->Message(caller, selector, message);
  }

  // An unhandled message counts as success and is never reported.
  if (error == kHostUnhandledMsgErr) {
    return kHostNoErr;
  }
  if (error != kHostNoErr) {
    plugin->ReportError(error, caller, selector, message);
  }
  return error;
}

} // namespace

extern "C" HOST_PLUGIN_EXPORT HostErr PluginMain(const char* caller, const char* selector,
                                                 void* message) {
  if (caller == nullptr || selector == nullptr || message == nullptr) {
    return kHostBadParameterErr;
  }
  auto* data = static_cast<HostMessageData*>(message);
  // Refreshed from every message before dispatch, because Suites acquires and releases every suite
  // through sSPBasic.
  sSPBasic = data->basic;
  try {
    return Dispatch(caller, selector, data);
  } catch (...) {
    // Nothing thrown may cross into the host.
    gFallbackReporter.Report(data->self, kHostCantErr);
    return kHostCantErr;
  }
}
