/*
 * Groups and items live in two vectors whose indices are their identities: handles given to
 * plug-ins encode those indices, an item names its group by index, and a sub-menu group names its
 * parent item. Filter commands get a host-owned category item and group, made on first use.
 * truncate drops entries from the end, so the indices of what remains do not change.
 */
#include "plugins/Menus.h"

#include "document/Handles.h"
#include "hostapi/suites/MenuSuite.h"

#include <algorithm>

namespace quorvane::host {
namespace {

// Filter categories are sub-menus of the Filter menu; their group names carry this prefix so
// they cannot clash with the groups plug-ins make.
constexpr std::string_view kCategoryPrefix = "Filter > ";

} // namespace

Menus::Menus() {
  // The order of these two lines is what puts About and Filter at kAboutGroup and kFilterGroup.
  groups_.push_back({kHostAboutMenuGroup, std::nullopt, 0});
  groups_.push_back({"Filter", std::nullopt, 0});
}

std::optional<size_t> Menus::findGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name)
      return i;
  return std::nullopt;
}

std::optional<size_t> Menus::findItem(HostMenuItemHandle item) const {
  return decodeIndex(item, items_.size());
}

std::optional<size_t> Menus::findGroup(HostMenuGroupHandle group) const {
  return decodeIndex(group, groups_.size());
}

HostMenuItemHandle Menus::itemHandle(size_t item) {
  return encodeIndex<HostMenuItemHandle>(item);
}

HostMenuGroupHandle Menus::groupHandle(size_t group) {
  return encodeIndex<HostMenuGroupHandle>(group);
}

HostErr Menus::addItem(size_t plugin, std::string_view name, std::string_view group,
                       std::string_view text, int32_t options, size_t* item) {
  const std::optional<size_t> groupIndex = findGroup(group);
  if (!groupIndex || name.empty())
    return kHostBadParameterErr;
  // Names need only be unique per plug-in: two plug-ins may each add an item named "Go".
  const bool taken = std::any_of(items_.begin(), items_.end(), [&](const MenuItem& existing) {
    return existing.plugin == plugin && existing.name == name;
  });
  if (taken)
    return kHostBadParameterErr;
  items_.push_back({plugin, std::string(name), *groupIndex, std::string(text), options, {}, {}});
  *item = items_.size() - 1;
  return kHostNoErr;
}

HostErr Menus::addSubMenu(std::string_view name, int32_t options, HostMenuItemHandle item,
                          size_t* group) {
  const std::optional<size_t> parent = findItem(item);
  // Group names must be unique across all plug-ins, since addItem finds its group by name and
  // findGroup returns the first match.
  if (!parent || name.empty() || findGroup(name))
    return kHostBadParameterErr;
  groups_.push_back({std::string(name), *parent, options});
  *group = groups_.size() - 1;
  return kHostNoErr;
}

size_t Menus::addFilterItem(size_t plugin, std::string_view name, std::string_view category,
                            std::string_view title, size_t filter) {
  // For category "Blur" the group is "Filter > Blur". The first filter of that category makes a
  // host item titled "Blur" in the Filter group, with no plug-in, and a group hanging under it;
  // later filters reuse that group.
  const std::string categoryGroup = std::string(kCategoryPrefix) + std::string(category);
  std::optional<size_t> group = findGroup(categoryGroup);
  if (!group) {
    items_.push_back({std::nullopt, categoryGroup, kFilterGroup, std::string(category), 0, {}, {}});
    groups_.push_back({categoryGroup, items_.size() - 1, 0});
    group = groups_.size() - 1;
  }
  items_.push_back({plugin, std::string(name), *group, std::string(title), 0, {}, filter});
  return items_.size() - 1;
}

bool Menus::enabled(size_t item, int32_t conditions) const {
  const MenuItem& menuItem = items_.at(item);
  // An item with no automatic rule, or whose rule does not ask for enabling, is enabled whatever
  // the conditions.
  if (!menuItem.autoUpdate || !(menuItem.autoUpdate->action & kHostAutoEnableMenuItem))
    return true;
  const MenuAutoUpdate& rule = *menuItem.autoUpdate;
  // Every ifTrue bit must be set and no ifFalse bit: with ifTrue = kHostIfDocumentIsOpen and no
  // document open, the item is disabled.
  return (conditions & rule.ifTrue) == rule.ifTrue && (conditions & rule.ifFalse) == 0;
}

void Menus::truncate(size_t groups, size_t items) {
  groups_.resize(std::min(groups, groups_.size()));
  items_.resize(std::min(items, items_.size()));
}

} // namespace quorvane::host
