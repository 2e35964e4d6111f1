// A module file's resource document (hostapi/PluginResources.h), read without running any of the
// module's code: the text of an ELF module's section, or the document put together again from a
// Windows module's resources. One of ModuleResourcesElf.cpp and ModuleResourcesWindows.cpp is
// built, by platform.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane::host {

// Throws HostError naming the file when it is no module of the platform's kind or holds no
// resources of ours.
std::string readResourceDocument(const std::filesystem::path& module);

} // namespace quorvane::host
