// Keeps an application context open for the lifetime of the object.
#pragma once

#include "hostapi/HostTypes.h"

class AppContext {
public:
  explicit AppContext(HostPluginRef pluginRef);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

private:
  HostAppContextHandle fContext = nullptr;
};
