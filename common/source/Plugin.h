// The plug-in base: lives from "Startup" to "Shutdown", acquires the host's suites, routes each
// host message to one virtual operation and reports failures to the user. A plug-in derives
// from it and overrides the operations it needs.
#pragma once

#include <chrono>

#include "hostapi/PluginMessages.h"

class Suites;

class Plugin {
public:
  explicit Plugin(HostPluginRef pluginRef);
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // Operations in slot order. Lifecycle operations follow the host's messages; handlers of
  // message kinds a plug-in does not use do nothing and return 0.
  virtual ~Plugin();
  virtual void ReportError(HostErr error, const char* caller, const char* selector, void* message);
  virtual HostErr LockPlugin(bool lock);
  virtual HostErr StartupPlugin(HostMessageData* message);
  virtual HostErr PostStartupPlugin();
  virtual HostErr ShutdownPlugin(HostMessageData* message);
  virtual HostErr UnloadPlugin(HostMessageData* message);
  virtual HostErr ReloadPlugin(HostMessageData* message);
  virtual HostErr AcquireProperty(void* message);
  virtual HostErr ReleaseProperty(void* message);
  virtual const char* GetPluginName() const;
  virtual HostErr About(HostMessageData* message);
  virtual HostErr Purge(HostMessageData* message);
  virtual HostErr Message(const char* caller, const char* selector, void* message);
  virtual HostErr SetGlobal(Plugin* object);
  virtual HostErr AllocateSuiteTables();
  virtual HostErr FillSuiteTables();
  virtual HostErr EmptySuiteTables();
  virtual HostErr AcquireOptionalSuites();
  virtual HostErr Notify(HostNotifierMessage* message);
  virtual HostErr GoAction(void* message);
  virtual HostErr GoMenuItem(HostMenuMessage* message);
  virtual HostErr UpdateMenuItem(HostMenuMessage* message);
  virtual HostErr GetFilterParameters(HostFilterMessage* message);
  virtual HostErr GoFilter(HostFilterMessage* message);
  virtual HostErr PluginGroupNotify(void* message);
  virtual HostErr PluginGroupUpdate(void* message);
  virtual HostErr GetFileFormatParameters(void* message);
  virtual HostErr GoFileFormat(void* message);
  virtual HostErr CheckFileFormat(void* message);
  virtual HostErr FileFormatUpdate(void* message);
  virtual HostErr SetFileFormatParameters(void* message);
  virtual HostErr EditTool(void* message);
  virtual HostErr TrackToolCursor(void* message);
  virtual HostErr ToolMouseDown(void* message);
  virtual HostErr ToolMouseDrag(void* message);
  virtual HostErr ToolMouseUp(void* message);
  virtual HostErr SelectTool(void* message);
  virtual HostErr DeselectTool(void* message);
  virtual HostErr ReselectTool(void* message);
  virtual HostErr DecreaseDiameter(void* message);
  virtual HostErr IncreaseDiameter(void* message);
  virtual HostErr EditLiveEffectParameters(void* message);
  virtual HostErr GoLiveEffect(void* message);
  virtual HostErr LiveEffectInterpolate(void* message);
  virtual HostErr LiveEffectGetInputType(void* message);
  virtual HostErr LiveEffectConvertColorSpace(void* message);
  virtual HostErr LiveEffectScaleParameters(void* message);
  virtual HostErr LiveEffectAdjustColors(void* message);
  virtual HostErr LiveEffectHandleMerge(void* message);
  virtual HostErr GoTimer(void* message);
  virtual HostErr GoClipboard(void* message);
  virtual HostErr CanCopyClipboard(void* message);
  virtual HostErr CloneClipboard(void* message);
  virtual HostErr DisposeClipboard(void* message);
  virtual HostErr WorkspaceWrite(void* message);
  virtual HostErr WorkspaceRestore(void* message);
  virtual HostErr WorkspaceDefault(void* message);

  HostPluginRef GetPluginRef() const { return fPluginRef; }
  bool HoldsSuites() const { return fSuites != nullptr; }

protected:
  HostPluginRef fPluginRef;
  char fPluginName[256];
  Suites* fSuites = nullptr;
  int32_t fLockCount = 0;
  void* fPluginAccess = nullptr;
  HostErr fLastError = kHostNoErr;
  std::chrono::steady_clock::time_point fLastErrorTime{};
  std::chrono::seconds fErrorTimeout{5};
  bool fSupressDuplicateErrors = true;

private:
  HostErr AcquireSuites();
  void ReleaseSuites();
};

// Made by the plug-in: its object, or null when memory runs out.
Plugin* AllocatePlugin(HostPluginRef pluginRef);
// Points an object that survived an unload at this module's code again.
void FixupReload(Plugin* plugin);
