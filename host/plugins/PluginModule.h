// A plug-in module's code, loaded with the system's loader (dlopen, or LoadLibrary on Windows):
// the handle and the entry point.
#pragma once

#include "hostapi/PluginMessages.h"

#include <filesystem>
#include <string>

namespace quorvane::host {

class PluginModule {
public:
  // Loads the module (all symbols resolved now, none shared with other modules) and looks up
  // the entry point. Throws HostError with the loader's reason.
  PluginModule(const std::filesystem::path& file, const std::string& entryName);
  PluginModule(PluginModule&& other) noexcept;
  PluginModule& operator=(PluginModule&&) = delete;
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;
  ~PluginModule();

  HostPluginMainProc entry() const { return entry_; }
  // Unloads the code; entry() is null afterwards.
  void close();

private:
  void* handle_ = nullptr;
  HostPluginMainProc entry_ = nullptr;
};

} // namespace quorvane::host
