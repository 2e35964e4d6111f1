/*
 * Reads the /proc/self/exe link, which Linux points at the running program's file; any error gives
 * none.
 */
#include "files/ExecutablePath.h"

#include <system_error>

namespace quorvane::host {

std::optional<std::filesystem::path> executablePath() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return std::nullopt;
  return self;
}

} // namespace quorvane::host
