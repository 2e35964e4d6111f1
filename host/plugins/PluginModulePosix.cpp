/*
 * Loads a plug-in module with dlopen and then finds its entry point with dlsym; all symbols are
 * resolved at once and kept local to the module. Failures throw HostError naming the file. For a
 * failed load, the loader's text is added without the file name it may start with, so the name
 * does not appear twice. A move transfers the handle and the entry point and nulls the source, and
 * close unloads at most once.
 */
#include "plugins/PluginModule.h"

#include "plugins/HostError.h"

#include <dlfcn.h>

#include <utility>

namespace quorvane::host {
namespace {

// The loader's reason, without the file name it starts with (the caller names the file).
std::string loaderError(const std::filesystem::path& file) {
  const char* reason = dlerror();
  if (!reason)
    return "unknown reason";
  std::string text = reason;
  // For file "plug.so" and reason "plug.so: some text", the prefix "plug.so: " is found at
  // position 0 and removed, leaving "some text". rfind from 0 can only match at the start, so a
  // reason without that prefix is kept whole.
  const std::string prefix = file.string() + ": ";
  if (text.rfind(prefix, 0) == 0)
    text.erase(0, prefix.size());
  return text;
}

} // namespace

PluginModule::PluginModule(const std::filesystem::path& file, const std::string& entryName) {
  // Clears any earlier loader error so that loaderError reads the reason from this dlopen.
  dlerror();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_)
    throw HostError(file.string() + ": cannot load module: " + loaderError(file));
  dlerror();
  void* symbol = dlsym(handle_, entryName.c_str());
  if (!symbol) {
    // The message names the missing entry point itself, so the loader's text is not read. The
    // module is unloaded before throwing, so the failed object holds nothing.
    dlclose(handle_);
    handle_ = nullptr;
    throw HostError(file.string() + ": the module exports no entry point \"" + entryName + "\"");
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
  // The handle is nulled as it is closed, so a later close or the destructor does nothing.
  entry_ = nullptr;
  if (handle_)
    dlclose(std::exchange(handle_, nullptr));
}

} // namespace quorvane::host
