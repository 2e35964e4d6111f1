// The plug-in object: registers the filter, the about item and the shutdown notifier, and
// hands the filter's messages to GyreFilter.
#pragma once

#include "GyreFilter.h"
#include "Plugin.h"

class GyreFilterPlugin : public Plugin {
public:
  explicit GyreFilterPlugin(HostPluginRef pluginRef);
  ~GyreFilterPlugin() override;

  HostErr StartupPlugin(HostMessageData* message) override;
  HostErr PostStartupPlugin() override;
  HostErr Message(const char* caller, const char* selector, void* message) override;
  HostErr Notify(HostNotifierMessage* message) override;
  HostErr GoMenuItem(HostMenuMessage* message) override;
  HostErr GetFilterParameters(HostFilterMessage* message) override;
  HostErr GoFilter(HostFilterMessage* message) override;

  static constexpr int32_t kMaxFilters = 20;

private:
  HostErr AddMenus(HostMessageData* message);
  HostErr AddFilters(HostMessageData* message);

  GyreFilter* fGyreFilter = nullptr;
  HostMenuItemHandle fAboutPluginMenu = nullptr;
  HostNotifierHandle fShutdownNotifier = nullptr;
  HostFilterHandle fFilters[kMaxFilters] = {};
  int32_t fNumFilters = 0;
};

// Turns the zero-terminated text of at most `size` bytes in `buffer`, in place, into a
// length-prefixed text in the platform's encoding.
void CStrToPStr(char* buffer, int32_t size);
