#include "plugins/ModuleResources.h"

#include "hostapi/PluginResources.h"
#include "plugins/ElfSection.h"

#include <cstring>

namespace quorvane::host {

std::string readResourceDocument(const std::filesystem::path& module) {
  const std::vector<char> section = readElfSection(module, kHostResourceSection);
  // The document is zero-terminated inside the section.
  return std::string(section.data(), strnlen(section.data(), section.size()));
}

} // namespace quorvane::host
