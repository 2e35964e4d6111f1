// Modules of the host's own: a part that needs large libraries (cairo for PDF and PNG) lives in a
// shared module loaded the first time a command needs it, so that the others start without
// loading those libraries. (The web server has a program of its own, `quorvane-serve`.)
#pragma once

#include <string>

namespace quorvane::host {

// The entry `symbol` of the module `name`: "<name>.so" in the folder "quorvane-modules" beside
// the running executable, else in the build's own folder of modules. The module stays loaded.
// Throws std::runtime_error naming the module and the loader's reason.
void* ownModuleEntry(const std::string& name, const char* symbol);

} // namespace quorvane::host
