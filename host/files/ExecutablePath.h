// The running program's own file, to find what is installed beside it (the plug-ins folder, the
// host's modules). One of ExecutablePathLinux.cpp and ExecutablePathWindows.cpp is built.
#pragma once

#include <filesystem>
#include <optional>

namespace quorvane::host {

// None when the system cannot tell.
std::optional<std::filesystem::path> executablePath();

} // namespace quorvane::host
