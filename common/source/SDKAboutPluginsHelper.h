// The maker's shared "About" sub-menu: every plug-in of one maker adds its item to the same
// sub-menu of the host's About menu, and shows its about box from there.
#pragma once

#include "hostapi/HostTypes.h"

class SDKAboutPluginsHelper {
public:
  // Finds the group `groupName` among the host's menu groups, or makes it as the sub-menu of a
  // new item `groupLabel` in the About menu, then adds the item `itemName` to it.
  HostErr AddAboutPluginsMenuItem(HostPluginRef pluginRef, const char* groupName,
                                  const char* groupLabel, const char* itemName,
                                  HostMenuItemHandle* menuItem);
  void PopAboutBox(HostPluginRef pluginRef, const char* title, const char* description);
};
