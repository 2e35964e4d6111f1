/*
 * Loads a plug-in module with dlopen and finds its entry point with dlsym, keeping the handle so
 * that close or the destructor can unload it. The constructor either ends with both the handle and
 * the entry point set, or throws HostError with the loader's reason and leaves nothing loaded. A
 * move takes both from the source and nulls them there, so the source's destructor unloads
 * nothing.
 */
#include "plugins/PluginModule.h"

#include "plugins/HostError.h"

#include <dlfcn.h>

#include <utility>

namespace quorvane::host {
namespace {

// dlerror returns the message of the last loader failure and clears it; it is null when nothing
// has failed since the previous call, hence the fallback text.
std::string loaderError() {
  const char* reason = dlerror();
  return reason ? reason : "unknown reason";
}

} // namespace

PluginModule::PluginModule(const std::filesystem::path& file, const std::string& entryName) {
  // Clears any earlier loader error, so the reason read after a failed dlopen belongs to this
  // call.
  dlerror();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_)
    throw HostError(file.string() + ": cannot load module: " + loaderError());
  // Cleared again so that a failed lookup reports dlsym's reason, not an older one.
  dlerror();
  void* symbol = dlsym(handle_, entryName.c_str());
  if (!symbol) {
    // Read before dlclose, which could replace the pending error text.
    const std::string reason = loaderError();
    dlclose(handle_);
    handle_ = nullptr;
    throw HostError(file.string() + ": no entry point " + entryName + ": " + reason);
  }
  entry_ = reinterpret_cast<HostPluginMainProc>(symbol);
}

PluginModule::PluginModule(PluginModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), entry_(std::exchange(other.entry_, nullptr)) {
}

PluginModule::~PluginModule() {
  close();
}

void PluginModule::close() {
  // Calling close twice, or the destructor after close, does nothing more, because the handle is
  // nulled as it is released.
  entry_ = nullptr;
  if (handle_)
    dlclose(std::exchange(handle_, nullptr));
}

} // namespace quorvane::host
