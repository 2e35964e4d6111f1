/*
 * A plug-in object that routes host messages to its handlers and owns the suite tables. Message
 * first acquires the optional suites, then sends notifier messages to Notify inside a pushed
 * application context, turning the application-started notification into PostStartupPlugin on the
 * way. Every other caller and selector pair is looked up in kRoutes, and anything unmatched is
 * answered as unhandled. AcquireSuites creates the suite tables at start-up or reload, and
 * ReleaseSuites deletes them at shutdown, unload or destruction; fSuites being non-null means they
 * are held. Errors go to ShowErrorAlert with this object's repeat memory, and most handlers here
 * just return success.
 */
#include "Plugin.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "AppContext.h"
#include "BaseSuites.h"
#include "ErrorReporter.h"
#include "Suites.h"

namespace {

// The string list whose first two strings the base's about box shows.
constexpr int32_t kAboutStringList = 16600;
// StartupPlugin fills this with the plug-in name to name the notifier it registers for the
// application-started notification.
constexpr const char* kStartedNotifierFormat = "%s App Started Notifier";

using Handler = HostErr (Plugin::*)(void*);

// Adapts a handler that takes a typed message to the one signature kRoutes stores, casting the
// host's void pointer to Message. The cast is not checked, so each route must pair its selector
// with the handler for that message type.
template <typename Message, HostErr (Plugin::*Op)(Message*)> HostErr Call(Plugin& p, void* m) {
  return (p.*Op)(static_cast<Message*>(m));
}

// One routing row; its handler runs only when both strings equal the message's caller and selector
// under strcmp.
struct Route {
  const char* caller;
  const char* selector;
  HostErr (*handler)(Plugin&, void*);
};

// Every message the base knows, matched by exact caller and selector.
const Route kRoutes[] = {
    {kHostInterfaceCaller, kHostAboutSelector, Call<HostMessageData, &Plugin::About>},
    {kHostAccessCaller, kHostUnloadSelector, Call<HostMessageData, &Plugin::UnloadPlugin>},
    {kHostCacheCaller, kHostPurgeSelector, Call<HostMessageData, &Plugin::Purge>},
    {kHostPropertiesCaller, kHostAcquirePropertySelector, Call<void, &Plugin::AcquireProperty>},
    {kHostPropertiesCaller, kHostReleasePropertySelector, Call<void, &Plugin::ReleaseProperty>},
    {kHostMenuCaller, kHostGoSelector, Call<HostMenuMessage, &Plugin::GoMenuItem>},
    {kHostMenuCaller, kHostUpdateSelector, Call<HostMenuMessage, &Plugin::UpdateMenuItem>},
    {kHostFilterCaller, kHostGetParametersSelector,
     Call<HostFilterMessage, &Plugin::GetFilterParameters>},
    {kHostFilterCaller, kHostGoSelector, Call<HostFilterMessage, &Plugin::GoFilter>},
    {"Action Manager", "Do Action", Call<void, &Plugin::GoAction>},
    {"AI Plugin Group", "AI Notify Edits", Call<void, &Plugin::PluginGroupNotify>},
    {"AI Plugin Group", "AI Update", Call<void, &Plugin::PluginGroupUpdate>},
    {"AI File Format", "AI Get Parameters", Call<void, &Plugin::GetFileFormatParameters>},
    {"AI File Format", "AI Go", Call<void, &Plugin::GoFileFormat>},
    {"AI File Format", "AI Check", Call<void, &Plugin::CheckFileFormat>},
    {"AI File Format", "AI Update", Call<void, &Plugin::FileFormatUpdate>},
    {"AI File Format", "AI Set Parameters", Call<void, &Plugin::SetFileFormatParameters>},
    {"AI Tool", "AI Edit", Call<void, &Plugin::EditTool>},
    {"AI Tool", "AI Track Cursor", Call<void, &Plugin::TrackToolCursor>},
    {"AI Tool", "AI Mouse Down", Call<void, &Plugin::ToolMouseDown>},
    {"AI Tool", "AI Mouse Drag", Call<void, &Plugin::ToolMouseDrag>},
    {"AI Tool", "AI Mouse Up", Call<void, &Plugin::ToolMouseUp>},
    {"AI Tool", "AI Select", Call<void, &Plugin::SelectTool>},
    {"AI Tool", "AI Deselect", Call<void, &Plugin::DeselectTool>},
    {"AI Tool", "AI Reselect", Call<void, &Plugin::ReselectTool>},
    {"AI Tool", "AI Decrease Diameter", Call<void, &Plugin::DecreaseDiameter>},
    {"AI Tool", "AI Increase Diameter", Call<void, &Plugin::IncreaseDiameter>},
    {"AI Live Effect", "AI Edit Parameters", Call<void, &Plugin::EditLiveEffectParameters>},
    {"AI Live Effect", "AI Go", Call<void, &Plugin::GoLiveEffect>},
    {"AI Live Effect", "AI Interpolate", Call<void, &Plugin::LiveEffectInterpolate>},
    {"AI Live Effect", "AI Get Input Type", Call<void, &Plugin::LiveEffectGetInputType>},
    {"AI Live Effect", "AI Convert Color Space", Call<void, &Plugin::LiveEffectConvertColorSpace>},
    {"AI Live Effect", "AI Scale Parameters", Call<void, &Plugin::LiveEffectScaleParameters>},
    {"AI Live Effect", "AI Adjust Colors", Call<void, &Plugin::LiveEffectAdjustColors>},
    {"AI Live Effect", "AI Handle Merge", Call<void, &Plugin::LiveEffectHandleMerge>},
    {"AI Timer", "AI Go", Call<void, &Plugin::GoTimer>},
    {"AI Clipboard", "AI Go", Call<void, &Plugin::GoClipboard>},
    {"AI Clipboard", "AI Can Copy", Call<void, &Plugin::CanCopyClipboard>},
    {"AI Clipboard", "AI Clone", Call<void, &Plugin::CloneClipboard>},
    {"AI Clipboard", "AI Dispose", Call<void, &Plugin::DisposeClipboard>},
    {"Workspace Manager", "Write", Call<void, &Plugin::WorkspaceWrite>},
    {"Workspace Manager", "Restore", Call<void, &Plugin::WorkspaceRestore>},
    {"Workspace Manager", "Default", Call<void, &Plugin::WorkspaceDefault>},
};

} // namespace

Plugin::Plugin(HostPluginRef pluginRef) : fPluginRef(pluginRef) {
  // The default name; snprintf keeps it within fPluginName whatever the buffer's size.
  std::snprintf(fPluginName, sizeof fPluginName, "%s", "Plugin");
}

Plugin::~Plugin() {
  ReleaseSuites();
}

void Plugin::ReportError(HostErr error, const char*, const char*, void*) {
  // Passes this object's own last error, time, interval and repeat flag, so suppression of repeats
  // is kept per plug-in object.
  ShowErrorAlert(fPluginRef, error, fLastError, fLastErrorTime, fErrorTimeout,
                 fSupressDuplicateErrors);
}

HostErr Plugin::LockPlugin(bool lock) {
  // This only counts: each lock adds one and each unlock takes one away, and nothing else happens.
  fLockCount += lock ? 1 : -1;
  return kHostNoErr;
}

HostErr Plugin::StartupPlugin(HostMessageData*) {
  // The steps run in order, each only if the one before succeeded: suites, then the name, then the
  // notifier. A later failure leaves the suites acquired.
  HostErr error = AcquireSuites();
  if (error == kHostNoErr) {
    error = sSPPlugins->SetPluginName(fPluginRef, GetPluginName());
  }
  if (error == kHostNoErr) {
    char notifierName[300];
    // notifierName holds 300 characters, so snprintf cuts off a name that would run longer.
    std::snprintf(notifierName, sizeof notifierName, kStartedNotifierFormat, GetPluginName());
    HostNotifierHandle notifier = nullptr;
    // Registers for the application-started notification, which Message later turns into a
    // PostStartupPlugin call; the returned handle is not kept.
    error = sAINotifier->AddNotifier(fPluginRef, notifierName, kHostApplicationStartedNotifier,
                                     &notifier);
  }
  return error;
}

HostErr Plugin::PostStartupPlugin() {
  return kHostNoErr;
}
HostErr Plugin::ShutdownPlugin(HostMessageData*) {
  ReleaseSuites();
  return kHostNoErr;
}
// Unloading releases the suites as shutdown does, and ReloadPlugin acquires them again through the
// same guarded path.
HostErr Plugin::UnloadPlugin(HostMessageData*) {
  ReleaseSuites();
  return kHostNoErr;
}
HostErr Plugin::ReloadPlugin(HostMessageData*) {
  return AcquireSuites();
}
HostErr Plugin::AcquireProperty(void*) {
  return kHostUnhandledMsgErr;
}
HostErr Plugin::ReleaseProperty(void*) {
  return kHostUnhandledMsgErr;
}
const char* Plugin::GetPluginName() const {
  return fPluginName;
}

// Strings 1 and 2 of kAboutStringList become the about box's title and text; this reads the held
// basic suite directly, with no fallback.
HostErr Plugin::About(HostMessageData*) {
  char title[256];
  char text[256];
  sADMBasic->GetIndexString(fPluginRef, kAboutStringList, 1, title, sizeof title);
  sADMBasic->GetIndexString(fPluginRef, kAboutStringList, 2, text, sizeof text);
  sADMBasic->AboutBox(fPluginRef, title, text);
  return kHostNoErr;
}

HostErr Plugin::Purge(HostMessageData*) {
  return kHostNoErr;
}

HostErr Plugin::Message(const char* caller, const char* selector, void* message) {
  // This runs for every message before any routing. A failure is returned at once and no handler
  // runs; without suite tables nothing is acquired and success passes through.
  HostErr error = AcquireOptionalSuites();
  if (error != kHostNoErr) {
    return error;
  }
  if (std::strcmp(caller, kHostNotifierCaller) == 0 &&
      std::strcmp(selector, kHostNotifySelector) == 0) {
    // Pushed for the whole notification branch and popped when the branch returns, whichever
    // return it takes.
    const AppContext context(fPluginRef);
    auto* notification = static_cast<HostNotifierMessage*>(message);
    if (notification->type != nullptr &&
        std::strcmp(notification->type, kHostApplicationStartedNotifier) == 0) {
      error = PostStartupPlugin();
      // When PostStartupPlugin answers unhandled, Notify still runs; any other error ends the
      // message here and skips Notify.
      if (error != kHostNoErr && error != kHostUnhandledMsgErr) {
        return error;
      }
    }
    return Notify(notification);
  }
  // A linear search in which the first row matching both caller and selector wins; "AI Go" alone
  // appears under several callers.
  for (const Route& route : kRoutes) {
    if (std::strcmp(caller, route.caller) == 0 && std::strcmp(selector, route.selector) == 0) {
      return route.handler(*this, message);
    }
  }
  // Callers and selectors that are not in the table go back to the host as unhandled.
  return kHostUnhandledMsgErr;
}

HostErr Plugin::SetGlobal(Plugin*) {
  return kHostNoErr;
}

HostErr Plugin::AllocateSuiteTables() {
  // With nothrow new, a failed allocation becomes kHostOutOfMemoryErr instead of an exception.
  fSuites = new (std::nothrow) Suites;
  return fSuites == nullptr ? kHostOutOfMemoryErr : kHostNoErr;
}

HostErr Plugin::FillSuiteTables() {
  // Returns whatever Error reports for the new tables; AcquireSuites treats any result other than
  // kHostNoErr as failure.
  return fSuites->Error();
}

HostErr Plugin::EmptySuiteTables() {
  delete fSuites;
  fSuites = nullptr;
  return kHostNoErr;
}

HostErr Plugin::AcquireOptionalSuites() {
  return fSuites == nullptr ? kHostNoErr : fSuites->AcquireOptional();
}

HostErr Plugin::AcquireSuites() {
  // When the tables are already held, a second call keeps them and succeeds.
  if (fSuites != nullptr) {
    return kHostNoErr;
  }
  HostErr error = AllocateSuiteTables();
  if (error == kHostNoErr) {
    error = FillSuiteTables();
    // After a failed fill the tables are deleted and fSuites is null again, so the next call
    // starts over.
    if (error != kHostNoErr) {
      EmptySuiteTables();
    }
  }
  return error;
}

void Plugin::ReleaseSuites() {
  // The guard lets shutdown, unload and the destructor all call this in turn; only the first call
  // deletes the tables.
  if (fSuites != nullptr) {
    EmptySuiteTables();
  }
}

// By default a notification is accepted and ignored.
HostErr Plugin::Notify(HostNotifierMessage*) {
  return kHostNoErr;
}
HostErr Plugin::GoAction(void*) {
  return kHostNoErr;
}
HostErr Plugin::GoMenuItem(HostMenuMessage*) {
  return kHostNoErr;
}
HostErr Plugin::UpdateMenuItem(HostMenuMessage*) {
  return kHostNoErr;
}
HostErr Plugin::GetFilterParameters(HostFilterMessage*) {
  return kHostNoErr;
}
HostErr Plugin::GoFilter(HostFilterMessage*) {
  return kHostNoErr;
}
HostErr Plugin::PluginGroupNotify(void*) {
  return kHostNoErr;
}
HostErr Plugin::PluginGroupUpdate(void*) {
  return kHostNoErr;
}
HostErr Plugin::GetFileFormatParameters(void*) {
  return kHostNoErr;
}
HostErr Plugin::GoFileFormat(void*) {
  return kHostNoErr;
}
HostErr Plugin::CheckFileFormat(void*) {
  return kHostNoErr;
}
HostErr Plugin::FileFormatUpdate(void*) {
  return kHostNoErr;
}
HostErr Plugin::SetFileFormatParameters(void*) {
  return kHostNoErr;
}
HostErr Plugin::EditTool(void*) {
  return kHostNoErr;
}
HostErr Plugin::TrackToolCursor(void*) {
  return kHostNoErr;
}
HostErr Plugin::ToolMouseDown(void*) {
  return kHostNoErr;
}
HostErr Plugin::ToolMouseDrag(void*) {
  return kHostNoErr;
}
HostErr Plugin::ToolMouseUp(void*) {
  return kHostNoErr;
}
HostErr Plugin::SelectTool(void*) {
  return kHostNoErr;
}
HostErr Plugin::DeselectTool(void*) {
  return kHostNoErr;
}
HostErr Plugin::ReselectTool(void*) {
  return kHostNoErr;
}
HostErr Plugin::DecreaseDiameter(void*) {
  return kHostNoErr;
}
HostErr Plugin::IncreaseDiameter(void*) {
  return kHostNoErr;
}
HostErr Plugin::EditLiveEffectParameters(void*) {
  return kHostNoErr;
}
HostErr Plugin::GoLiveEffect(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectInterpolate(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectGetInputType(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectConvertColorSpace(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectScaleParameters(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectAdjustColors(void*) {
  return kHostNoErr;
}
HostErr Plugin::LiveEffectHandleMerge(void*) {
  return kHostNoErr;
}
HostErr Plugin::GoTimer(void*) {
  return kHostNoErr;
}
HostErr Plugin::GoClipboard(void*) {
  return kHostNoErr;
}
HostErr Plugin::CanCopyClipboard(void*) {
  return kHostNoErr;
}
HostErr Plugin::CloneClipboard(void*) {
  return kHostNoErr;
}
HostErr Plugin::DisposeClipboard(void*) {
  return kHostNoErr;
}
HostErr Plugin::WorkspaceWrite(void*) {
  return kHostNoErr;
}
HostErr Plugin::WorkspaceRestore(void*) {
  return kHostNoErr;
}
HostErr Plugin::WorkspaceDefault(void*) {
  return kHostNoErr;
}
