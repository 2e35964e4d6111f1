// The running program's own file, to find what is installed beside it (the plug-ins folder, the
// host's modules). One of ExecutablePathLinux.cpp and ExecutablePathWindows.cpp is built.
#pragma once

#include <filesystem>
#include <optional>

namespace quorvane::host {

// None when the system cannot tell.
std::optional<std::filesystem::path> executablePath();

// `name` in the running program's folder; none when the system cannot tell where that is.
inline std::optional<std::filesystem::path> besideExecutable(const std::filesystem::path& name) {
  const std::optional<std::filesystem::path> self = executablePath();
  if (!self)
    return std::nullopt;
  return self->parent_path() / name;
}

} // namespace quorvane::host
