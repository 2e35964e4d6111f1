// Loading and keeping the first filter's record for a command (`render`, `serve`): which store,
// and the saved record into the filter's parameter block.
#pragma once

#include "plugins/Host.h"
#include "state/StateStore.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace quorvane::host {

// The store of the first filter's plug-in in `folder` (none: the default state folder); none
// when state is off, the plug-in publishes no record layout, or there is no folder to use (a
// warning on `err` says so).
std::optional<StateStore> filterStateStore(const Host& host, bool noState,
                                           const std::optional<std::filesystem::path>& folder,
                                           std::ostream& err);

// Loads the saved record, if any, into the first filter's parameter block and returns it; the
// store's warning goes to `err`.
std::optional<std::vector<std::byte>> loadFilterState(const std::optional<StateStore>& store,
                                                      Host& host, std::ostream& err);

} // namespace quorvane::host
