// "AI Filter Suite" 2: commands in the Filter menu.
#include "hostapi/suites/FilterSuite.h"

#include "document/Handles.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <string>

namespace quorvane::host {
namespace {

// Reads a length-prefixed string: the first byte is the length and the text follows, so
// {3,'B','l','r'} gives "Blr". Null gives an empty string, which AddFilter then refuses.
std::string lengthPrefixed(const unsigned char* text) {
  if (!text)
    return {};
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

HostErr AddFilter(HostPluginRef plugin, const char* name, const HostPlatformFilterData* data,
                  int32_t options, HostFilterHandle* filter) {
  if (filter)
    *filter = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Filter_AddFilter))
    return err;
  Host& host = currentHost();
  const std::optional<size_t> owner = host.findPlugin(plugin);
  // The plug-in must be known and name non-empty; the category and title are checked inside the
  // guarded step.
  if (!owner || !name || !*name || !data || !filter)
    return kHostBadParameterErr;
  return guarded([&] {
    std::string category = lengthPrefixed(data->category);
    std::string title = lengthPrefixed(data->title);
    if (category.empty() || title.empty())
      return kHostBadParameterErr;
    std::vector<FilterInfo>& filters = host.mutableFilters();
    // The index is taken before the push, so it equals the filter's final position. Both the
    // handle and the menu item are built from it.
    const size_t index = filters.size();
    FilterInfo info;
    info.name = name;
    info.plugin = *owner;
    info.handle = encodeIndex<HostFilterHandle>(index);
    info.options = options;
    info.menuItem = host.menus().addFilterItem(*owner, name, category, title, index);
    info.category = std::move(category);
    info.title = std::move(title);
    filters.push_back(std::move(info));
    *filter = filters.back().handle;
    return kHostNoErr;
  });
}

HostErr GetFilterMenuItem(HostFilterHandle filter, HostMenuItemHandle* item) {
  if (item)
    *item = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Filter_GetFilterMenuItem))
    return err;
  const std::vector<FilterInfo>& filters = currentHost().filters();
  const std::optional<size_t> index = decodeIndex(filter, filters.size());
  if (!index || !item)
    return kHostBadParameterErr;
  *item = Menus::itemHandle(filters[*index].menuItem);
  return kHostNoErr;
}

constexpr HostFilterSuite kSuite = {AddFilter, GetFilterMenuItem};

} // namespace

void addFilterSuite(SuiteRegistry& registry) {
  registry.add(kHostFilterSuite, kHostFilterSuiteVersion, &kSuite);
}

} // namespace quorvane::host
