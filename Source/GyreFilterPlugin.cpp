/*
 * Connects the plug-in to the host. Start-up registers the about menu item, the filters listed in
 * a string resource, and a shutdown notifier, stopping at the first error. Post-start-up creates
 * the GyreFilter object, and the get-parameters and go messages are handed to it. That object
 * lives until the shutdown notification or the destructor, and every handler checks it for null
 * first. Message wraps the base dispatcher so that exceptions and unhandled selectors become error
 * codes.
 */
#include "GyreFilterPlugin.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "BaseSuites.h"
#include "GyreFilterSuites.h"
#include "SDKAboutPluginsHelper.h"

namespace {

// Resource id of the string list. Odd positions hold a filter category and the position after each
// holds its title.
constexpr int32_t kFilterStringList = 16050;
// AddFilters indexes fFilters by a counter bounded by this cap, so it must not exceed kMaxFilters
// (20).
constexpr int32_t kMaxRegisteredFilters = 10;
// One category or title buffer, terminator included; after CStrToPStr it holds a length byte and
// at most 64 bytes.
constexpr int32_t kFilterTextSize = 65;
constexpr const char* kPluginName = "Quorvane";
constexpr const char* kShutdownNotifierName = "GyreFilter AI Application Shutdown Notifier";
constexpr const char* kAboutGroupName = "TessmarkSoftwareLtd";
constexpr const char* kAboutGroupLabel = "About Tessmark Software Plug-ins";
constexpr const char* kAboutItemName = "Quorvane...";
constexpr const char* kAboutTitle = "About Quorvane";
constexpr const char* kAboutText = "Quorvane 1.0\n"
                                   "One- and two-point perspective grids, drawn as path art.\n"
                                   "Tessmark Software Ltd.\n"
                                   "\n";

} // namespace

// Returns null, not an exception, when allocation fails.
Plugin* AllocatePlugin(HostPluginRef pluginRef) {
  return new (std::nothrow) GyreFilterPlugin(pluginRef);
}

// Nothing to re-point: the object's virtual table comes with the module and the host keeps the
// module mapped while the object lives.
void FixupReload(Plugin*) {}

GyreFilterPlugin::GyreFilterPlugin(HostPluginRef pluginRef) : Plugin(pluginRef) {
  std::snprintf(fPluginName, sizeof fPluginName, "%s", kPluginName);
}

// Deleting null does nothing, and Notify sets the pointer to null after freeing it, so the object
// is not deleted twice.
GyreFilterPlugin::~GyreFilterPlugin() {
  delete fGyreFilter;
}

// Each registration runs only if all earlier steps succeeded, and the first error is returned.
HostErr GyreFilterPlugin::StartupPlugin(HostMessageData* message) {
  HostErr error = Plugin::StartupPlugin(message);
  if (error == kHostNoErr) {
    error = AddMenus(message);
  }
  if (error == kHostNoErr) {
    error = AddFilters(message);
  }
  if (error == kHostNoErr) {
    error = sAINotifier->AddNotifier(fPluginRef, kShutdownNotifierName,
                                     kHostApplicationShutdownNotifier, &fShutdownNotifier);
  }
  return error;
}

// If allocation fails the pointer stays null and this still reports success. Later parameter steps
// then do nothing and the go step fails with kHostCantErr.
HostErr GyreFilterPlugin::PostStartupPlugin() {
  if (fGyreFilter == nullptr) {
    fGyreFilter = new (std::nothrow) GyreFilter;
  }
  return kHostNoErr;
}

// A thrown exception is turned into kHostCantErr here, so no exception passes back to the host.
HostErr GyreFilterPlugin::Message(const char* caller, const char* selector, void* message) {
  HostErr error = kHostNoErr;
  try {
    error = Plugin::Message(caller, selector, message);
  } catch (...) {
    error = kHostCantErr;
    ReportError(error, caller, selector, message);
  }
  // A selector the base class does not handle is reported to the host as success.
  if (error == kHostUnhandledMsgErr) {
    return kHostNoErr;
  }
  if (error != kHostNoErr) {
    ReportError(error, caller, selector, message);
  }
  return error;
}

HostErr GyreFilterPlugin::Notify(HostNotifierMessage* message) {
  // Only this plug-in's own shutdown notifier frees the object. Setting the pointer to null makes
  // later handlers skip it.
  if (message->notifier == fShutdownNotifier && fGyreFilter != nullptr) {
    delete fGyreFilter;
    fGyreFilter = nullptr;
  }
  return kHostNoErr;
}

HostErr GyreFilterPlugin::GoMenuItem(HostMenuMessage* message) {
  if (message->menuItem == fAboutPluginMenu) {
    SDKAboutPluginsHelper().PopAboutBox(fPluginRef, kAboutTitle, kAboutText);
  }
  return kHostNoErr;
}

HostErr GyreFilterPlugin::GetFilterParameters(HostFilterMessage* message) {
  // Only fFilters[0] gets the dialog. Any other filter, or a missing filter object, succeeds
  // without asking.
  if (fNumFilters > 0 && message->filter == fFilters[0] && fGyreFilter != nullptr) {
    return fGyreFilter->GyreGetParms(message);
  }
  return kHostNoErr;
}

// The go step's result goes back to the host, so a failed run is reported, not hidden.
HostErr GyreFilterPlugin::GoFilter(HostFilterMessage* message) {
  if (fGyreFilter == nullptr) {
    return kHostCantErr;
  }
  return fGyreFilter->GoGyre(message);
}

HostErr GyreFilterPlugin::AddMenus(HostMessageData*) {
  return SDKAboutPluginsHelper().AddAboutPluginsMenuItem(
      fPluginRef, kAboutGroupName, kAboutGroupLabel, kAboutItemName, &fAboutPluginMenu);
}

HostErr GyreFilterPlugin::AddFilters(HostMessageData*) {
  int32_t filter = 0;
  // Example: a list with entries 1–4 filled registers two filters, then an empty category at
  // position 5 ends the loop. At most kMaxRegisteredFilters are read.
  for (int32_t position = 1; filter < kMaxRegisteredFilters; position += 2, ++filter) {
    char category[kFilterTextSize];
    char title[kFilterTextSize];
    sADMBasic->GetIndexString(fPluginRef, kFilterStringList, position, category, kFilterTextSize);
    if (category[0] == '\0') {
      break;
    }
    sADMBasic->GetIndexString(fPluginRef, kFilterStringList, position + 1, title, kFilterTextSize);
    // Both texts are converted in place to length-prefixed platform text before AddFilter receives
    // them.
    CStrToPStr(category, kFilterTextSize);
    CStrToPStr(title, kFilterTextSize);

    const HostPlatformFilterData data{reinterpret_cast<const unsigned char*>(category),
                                      reinterpret_cast<const unsigned char*>(title)};
    // Registration, menu-item lookup and auto-enable run in order, each only after the previous
    // one succeeds. The item enables itself only while a document is open.
    HostErr error = sAIFilter->AddFilter(fPluginRef, kPluginName, &data, 0, &fFilters[filter]);
    HostMenuItemHandle item = nullptr;
    if (error == kHostNoErr) {
      error = sAIFilter->GetFilterMenuItem(fFilters[filter], &item);
    }
    if (error == kHostNoErr) {
      error = sAIMenu->UpdateMenuItemAutomatically(item, kHostAutoEnableMenuItem, 0, 0, 0, 0,
                                                   kHostIfDocumentIsOpen, 0);
    }
    if (error != kHostNoErr) {
      // Counts only the filters whose three steps all succeeded before this one.
      fNumFilters = filter;
      return error;
    }
  }
  fNumFilters = filter;
  return kHostNoErr;
}

// Below 2 bytes there is no room for a length byte plus text. Size 1 becomes an empty
// length-prefixed text, and size 0 or less is left untouched.
void CStrToPStr(char* buffer, int32_t size) {
  if (size < 2) {
    if (size == 1) {
      buffer[0] = '\0';
    }
    return;
  }
  // The text before conversion is at most `size` bytes, terminated or not.
  char text[256];
  // The input is copied into a terminated local buffer first, because the result is written over
  // the same bytes. Example: size 65 copies at most 64 characters.
  const auto limit = static_cast<std::size_t>(size < 256 ? size : 256);
  std::size_t length = 0;
  while (length < limit - 1 && buffer[length] != '\0') {
    text[length] = buffer[length];
    ++length;
  }
  text[length] = '\0';

  // At most size - 1 characters fit behind the length byte, and the length byte holds 255.
  char converted[256];
  int32_t convertedLength = 0;
  // Example: size 65 gives room 64, so ToPlatform gets 65 bytes of space. Sizes above 256 are
  // capped so the length still fits in one byte.
  const int32_t room = size - 1 < 255 ? size - 1 : 255;
  // A failed conversion leaves an empty text, length 0.
  if (sAIUnicodeString->ToPlatform(text, converted, room + 1, &convertedLength) != kHostNoErr) {
    convertedLength = 0;
  }
  // The length byte goes first and the converted bytes follow it.
  buffer[0] = static_cast<char>(static_cast<unsigned char>(convertedLength));
  std::memcpy(buffer + 1, converted, static_cast<std::size_t>(convertedLength));
}
