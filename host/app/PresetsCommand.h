// `quorvane presets`: opens the filter's dialog without a document to keep, lists the entries
// of its presets popup (the item its resources give that role) as the popup holds them, one
// "INDEX<TAB>TEXT" line each, and cancels. Nothing is saved or written. A plug-in without a presets
// list is a failure.
#pragma once

#include "app/HostSetup.h"

#include <ostream>

namespace quorvane::host {

int runPresets(const HostSetup& setup, std::ostream& out, std::ostream& err);

} // namespace quorvane::host
