#include "files/ExecutablePath.h"

#include <windows.h>

#include <string>

namespace quorvane::host {

std::optional<std::filesystem::path> executablePath() {
  // A long path may need more than MAX_PATH; the call says so by filling the buffer.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0)
      return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    if (name.size() >= 32768)
      return std::nullopt;
    name.resize(name.size() * 2);
  }
}

} // namespace quorvane::host
