// `quorvane serve` as the module "quorvane-web" offers it: the web server and the app behind it,
// with the HTTP library, loaded only by the command that serves.
#pragma once

#include "app/ServeCommand.h"

namespace quorvane::host {

// The module's one export; it runs runServe of ServeCommand.cpp.
using WebModuleEntry = int (*)(const ServeRequest* request, std::ostream* out, std::ostream* err);
inline constexpr const char* kWebModule = "quorvane-web";
inline constexpr const char* kWebModuleEntry = "quorvaneServe";

} // namespace quorvane::host
