/*
 * Finds a host module beside the executable, or else in the build's folder of modules, loads it
 * and returns one symbol's address; the handle is never closed.
 */
#include "modules/OwnModule.h"

#include "files/ExecutablePath.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quorvane::host {

void* ownModuleEntry(const std::string& name, const char* symbol) {
  const std::string file = name + ".so";
  std::filesystem::path path =
      besideExecutable(std::filesystem::path("quorvane-modules") / file).value_or("");
  std::error_code error;
  // An unknown executable location and a filesystem error in exists both lead to the build's
  // folder.
  if (path.empty() || !std::filesystem::exists(path, error))
    path = std::filesystem::path(QUORVANE_MODULES_DIR) / file;
  // Local: the module's symbols serve only this host; now: a broken module fails here, whole.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    throw std::runtime_error("cannot load the host's module " + file + ": " + dlerror());
  void* entry = dlsym(module, symbol);
  if (!entry)
    throw std::runtime_error("the host's module " + file + " has no entry " + symbol);
  return entry;
}

} // namespace quorvane::host
