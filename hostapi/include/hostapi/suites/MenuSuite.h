// "AI Menu Suite" 9: the host's menus. Menu items belong to groups; a group may hang under an
// item as its sub-menu. The host has the standard groups "About" and "Filter".
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostMenuSuite "AI Menu Suite"
#define kHostMenuSuiteVersion 9

#define kHostAboutMenuGroup "About"

// Automatic update: action bits, and condition bits for the ifTrue / ifFalse words.
enum { kHostAutoEnableMenuItem = 1 };
enum { kHostIfDocumentIsOpen = 1 };

typedef struct HostMenuSuite {
  // At start-up. Adds an item named `name` (unique per plug-in) with the shown text to the end
  // of the group. kHostBadParameterErr for an unknown group or an empty name.
  HostErr (*AddMenuItem)(HostPluginRef plugin, const char* name, const char* group,
                         const char* text, int32_t options, HostMenuItemHandle* item);
  // Makes a new group, shown as the sub-menu of the item. kHostBadParameterErr when a group of
  // that name exists or the item is unknown.
  HostErr (*AddMenuGroupAsSubMenu)(const char* name, int32_t options, HostMenuItemHandle item,
                                   HostMenuGroupHandle* group);
  HostErr (*CountMenuGroups)(int32_t* count);
  // kHostIndexErr past the end.
  HostErr (*GetNthMenuGroup)(int32_t n, HostMenuGroupHandle* group);
  // The name lives as long as the group.
  HostErr (*GetMenuGroupName)(HostMenuGroupHandle group, const char** name);
  // Lets the host enable the item itself: when `action` has kHostAutoEnableMenuItem the item is
  // enabled exactly when every condition bit of ifTrue holds and none of ifFalse holds. The
  // art, selection and negated art words are kept for other hosts and not used here.
  HostErr (*UpdateMenuItemAutomatically)(HostMenuItemHandle item, int32_t action, int32_t ifArt,
                                         int32_t ifNotArt, int32_t ifSelected,
                                         int32_t ifNotSelected, int32_t ifTrue, int32_t ifFalse);
} HostMenuSuite;
#ifdef __cplusplus
}
#endif
