// What the host keeps for each plug-in module it loaded.
#pragma once

#include "plugins/PluginModule.h"
#include "plugins/PluginResources.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::host {

struct LoadedPlugin {
  std::filesystem::path file;
  PluginResources resources;
  std::optional<PluginModule> module; // empty once unloaded
  std::string name;                   // from "pinm" until the plug-in names itself
  void* globals = nullptr;            // the message records' globals slot, kept between messages
  bool started = false;
};

struct Notifier {
  size_t plugin = 0;
  std::string name;
  std::string type;
  bool active = true;
};

struct FilterInfo {
  std::string name;
  std::string category;
  std::string title;
  size_t plugin = 0;
  HostFilterHandle handle = nullptr;
  size_t menuItem = 0;
  int32_t options = 0;
  HostMemoryHandle parameters = nullptr; // empty until the plug-in or the host allocates it
};

} // namespace quorvane::host
