/*
 * Puts a plug-in's item into a named sub-menu of the host's About menu, making that sub-menu only
 * when no menu group of that name exists yet, and shows an about box through the ADM basic suite.
 * FindMenuGroup walks the host's menu groups by index, comparing names, and
 * AddAboutPluginsMenuItem creates the group item and sub-menu only when that search finds nothing.
 * Both use sAIMenu and sADMBasic, so those suites must be acquired first.
 */
#include "SDKAboutPluginsHelper.h"

#include <cstring>

#include "BaseSuites.h"
#include "hostapi/suites/MenuSuite.h"

// Held by the plug-in's suite table.
extern const HostMenuSuite* sAIMenu;

namespace {

HostErr FindMenuGroup(const char* name, bool* found) {
  *found = false;
  int32_t count = 0;
  HostErr error = sAIMenu->CountMenuGroups(&count);
  // The loop stops at the first error, at the last group or at the first match; with three groups
  // and a match at index 1, index 2 is never read.
  for (int32_t i = 0; error == kHostNoErr && i < count && !*found; ++i) {
    HostMenuGroupHandle group = nullptr;
    const char* groupName = nullptr;
    error = sAIMenu->GetNthMenuGroup(i, &group);
    if (error == kHostNoErr) {
      error = sAIMenu->GetMenuGroupName(group, &groupName);
    }
    *found = error == kHostNoErr && groupName != nullptr && std::strcmp(groupName, name) == 0;
  }
  return error;
}

} // namespace

HostErr SDKAboutPluginsHelper::AddAboutPluginsMenuItem(HostPluginRef pluginRef,
                                                       const char* groupName,
                                                       const char* groupLabel, const char* itemName,
                                                       HostMenuItemHandle* menuItem) {
  bool found = false;
  HostErr error = FindMenuGroup(groupName, &found);
  // An error from the search skips both the group creation and the item.
  if (error == kHostNoErr && !found) {
    HostMenuItemHandle groupItem = nullptr;
    error =
        sAIMenu->AddMenuItem(pluginRef, groupName, kHostAboutMenuGroup, groupLabel, 0, &groupItem);
    if (error == kHostNoErr) {
      HostMenuGroupHandle group = nullptr;
      // The returned group handle is not kept; the item below reaches the group by its name.
      error = sAIMenu->AddMenuGroupAsSubMenu(groupName, 0, groupItem, &group);
    }
  }
  if (error == kHostNoErr) {
    // itemName serves as both the item's name and its label.
    error = sAIMenu->AddMenuItem(pluginRef, itemName, groupName, itemName, 0, menuItem);
  }
  return error;
}

void SDKAboutPluginsHelper::PopAboutBox(HostPluginRef pluginRef, const char* title,
                                        const char* description) {
  sADMBasic->AboutBox(pluginRef, title, description);
}
