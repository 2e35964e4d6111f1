// "AI Filter Suite" 2: commands in the Filter menu, delivered as "AI Filter" messages.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostFilterSuite "AI Filter Suite"
#define kHostFilterSuiteVersion 2

// Category and title as length-prefixed texts: first byte the length, then the characters.
typedef struct HostPlatformFilterData {
  const unsigned char* category;
  const unsigned char* title;
} HostPlatformFilterData;

typedef struct HostFilterSuite {
  // At start-up. Adds the command `title` under the sub-menu `category` of the Filter menu.
  // kHostBadParameterErr for an empty name, category or title.
  HostErr (*AddFilter)(HostPluginRef plugin, const char* name, const HostPlatformFilterData* data,
                       int32_t options, HostFilterHandle* filter);
  // The menu item that runs the filter.
  HostErr (*GetFilterMenuItem)(HostFilterHandle filter, HostMenuItemHandle* item);
} HostFilterSuite;
#ifdef __cplusplus
}
#endif
