// The host's menus: groups of items, where a group may hang under an item as its sub-menu. The
// standard groups "About" and "Filter" always exist; each filter category is a sub-menu of the
// Filter menu holding its filters' commands.
#pragma once

#include "hostapi/HostTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

struct MenuGroup {
  std::string name;
  std::optional<size_t> parentItem; // the item it hangs under; none for a top-level menu
  int32_t options = 0;
};

// What UpdateMenuItemAutomatically asked for.
struct MenuAutoUpdate {
  int32_t action = 0;
  int32_t ifArt = 0, ifNotArt = 0, ifSelected = 0, ifNotSelected = 0;
  int32_t ifTrue = 0, ifFalse = 0;
};

struct MenuItem {
  std::optional<size_t> plugin; // none for the host's own items (filter categories)
  std::string name;
  size_t group = 0;
  std::string text;
  int32_t options = 0;
  std::optional<MenuAutoUpdate> autoUpdate;
  std::optional<size_t> filter; // the filter this item runs
};

class Menus {
public:
  static constexpr size_t kAboutGroup = 0;
  static constexpr size_t kFilterGroup = 1;

  Menus();

  const std::vector<MenuGroup>& groups() const { return groups_; }
  const std::vector<MenuItem>& items() const { return items_; }
  std::optional<size_t> findGroup(std::string_view name) const;
  std::optional<size_t> findItem(HostMenuItemHandle item) const;
  std::optional<size_t> findGroup(HostMenuGroupHandle group) const;
  static HostMenuItemHandle itemHandle(size_t item);
  static HostMenuGroupHandle groupHandle(size_t group);

  // kHostBadParameterErr for an unknown group, an empty name or a name the plug-in already used.
  HostErr addItem(size_t plugin, std::string_view name, std::string_view group,
                  std::string_view text, int32_t options, size_t* item);
  // kHostBadParameterErr when a group of that name exists or the item is unknown.
  HostErr addSubMenu(std::string_view name, int32_t options, HostMenuItemHandle item,
                     size_t* group);
  // The command of a filter under Filter > category.
  size_t addFilterItem(size_t plugin, std::string_view name, std::string_view category,
                       std::string_view title, size_t filter);
  void setAutoUpdate(size_t item, const MenuAutoUpdate& rule) { items_[item].autoUpdate = rule; }
  // Whether the item is enabled now; `conditions` holds the condition bits that are true
  // (kHostIfDocumentIsOpen while a document is open).
  bool enabled(size_t item, int32_t conditions) const;

  // Forgets everything added after the first `groups` groups and `items` items (what a plug-in
  // that failed to start had registered).
  void truncate(size_t groups, size_t items);

private:
  std::vector<MenuGroup> groups_;
  std::vector<MenuItem> items_;
};

} // namespace quorvane::host
