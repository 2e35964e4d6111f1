// How each platform's module reader (plugins/ModuleResources.h) names a file that is no module
// of the platform's kind, and a module without resources of ours.
#pragma once

namespace quorvane::host {

#ifdef _WIN32
inline constexpr const char* kNotAModule = "not a Windows module";
inline constexpr const char* kNoResources = "no property list 16000";
#else
inline constexpr const char* kNotAModule = "not an ELF file";
inline constexpr const char* kNoResources = "no section .qvrsrc";
#endif

} // namespace quorvane::host
