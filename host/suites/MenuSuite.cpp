// "AI Menu Suite" 9: the host's menus.
#include "hostapi/suites/MenuSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr AddMenuItem(HostPluginRef plugin, const char* name, const char* group, const char* text,
                    int32_t options, HostMenuItemHandle* item) {
  // Cleared first so every failing path, including a refused entry, leaves the plug-in holding
  // null.
  if (item)
    *item = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Menu_AddMenuItem))
    return err;
  Host& host = currentHost();
  const std::optional<size_t> owner = host.findPlugin(plugin);
  // An unknown plug-in reference and any null string or output pointer all give
  // kHostBadParameterErr.
  if (!owner || !name || !group || !text || !item)
    return kHostBadParameterErr;
  // addItem may allocate, so it runs under guarded, and a bad_alloc comes back as
  // kHostOutOfMemoryErr instead of crossing into plug-in code.
  return guarded([&] {
    size_t index = 0;
    const HostErr result = host.menus().addItem(*owner, name, group, text, options, &index);
    // The handle is built from the index only on success, so a failed add leaves the output null
    // as cleared above.
    if (result == kHostNoErr)
      *item = Menus::itemHandle(index);
    return result;
  });
}

HostErr AddMenuGroupAsSubMenu(const char* name, int32_t options, HostMenuItemHandle item,
                              HostMenuGroupHandle* group) {
  if (group)
    *group = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Menu_AddMenuGroupAsSubMenu))
    return err;
  // item is not validated here; addSubMenu receives it exactly as passed.
  if (!name || !group)
    return kHostBadParameterErr;
  return guarded([&] {
    size_t index = 0;
    const HostErr result = currentHost().menus().addSubMenu(name, options, item, &index);
    if (result == kHostNoErr)
      *group = Menus::groupHandle(index);
    return result;
  });
}

HostErr CountMenuGroups(int32_t* count) {
  if (HostErr err = enterSuite(SuiteFunction::Menu_CountMenuGroups))
    return err;
  if (!count)
    return kHostBadParameterErr;
  *count = static_cast<int32_t>(currentHost().menus().groups().size());
  return kHostNoErr;
}

HostErr GetNthMenuGroup(int32_t n, HostMenuGroupHandle* group) {
  if (group)
    *group = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Menu_GetNthMenuGroup))
    return err;
  if (!group)
    return kHostBadParameterErr;
  // n is tested for negative before the cast to size_t; with 3 groups, n from 0 to 2 passes while
  // 3 or -1 gives kHostIndexErr, not kHostBadParameterErr.
  if (n < 0 || static_cast<size_t>(n) >= currentHost().menus().groups().size())
    return kHostIndexErr;
  *group = Menus::groupHandle(static_cast<size_t>(n));
  return kHostNoErr;
}

HostErr GetMenuGroupName(HostMenuGroupHandle group, const char** name) {
  if (HostErr err = enterSuite(SuiteFunction::Menu_GetMenuGroupName))
    return err;
  const Menus& menus = currentHost().menus();
  const std::optional<size_t> index = menus.findGroup(group);
  // An unknown group handle and a null name pointer both give kHostBadParameterErr; on success the
  // name points into the stored group rather than into a copy.
  if (!index || !name)
    return kHostBadParameterErr;
  *name = menus.groups()[*index].name.c_str();
  return kHostNoErr;
}

HostErr UpdateMenuItemAutomatically(HostMenuItemHandle item, int32_t action, int32_t ifArt,
                                    int32_t ifNotArt, int32_t ifSelected, int32_t ifNotSelected,
                                    int32_t ifTrue, int32_t ifFalse) {
  if (HostErr err = enterSuite(SuiteFunction::Menu_UpdateMenuItemAutomatically))
    return err;
  Menus& menus = currentHost().menus();
  const std::optional<size_t> index = menus.findItem(item);
  if (!index)
    return kHostBadParameterErr;
  // The seven condition values are stored as one record in the order passed; only the item handle
  // is validated.
  menus.setAutoUpdate(*index,
                      {action, ifArt, ifNotArt, ifSelected, ifNotSelected, ifTrue, ifFalse});
  return kHostNoErr;
}

constexpr HostMenuSuite kSuite = {AddMenuItem,      AddMenuGroupAsSubMenu,
                                  CountMenuGroups,  GetNthMenuGroup,
                                  GetMenuGroupName, UpdateMenuItemAutomatically};

} // namespace

void addMenuSuite(SuiteRegistry& registry) {
  registry.add(kHostMenuSuite, kHostMenuSuiteVersion, &kSuite);
}

} // namespace quorvane::host
