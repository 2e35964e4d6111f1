/*
 * Reads the variable through its UTF-16 name, retrying with a larger buffer, and returns it as
 * UTF-8.
 */
#include "files/Environment.h"

#include "text/WideText.h"

#include <windows.h>

namespace quorvane::host {

std::optional<std::string> environmentVariable(const char* name) {
  const std::wstring wideName = wideFromUtf8(name);
  std::wstring value(64, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length =
        ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    // Zero means unset or empty; the last error, cleared before the call, tells which.
    if (length == 0)
      return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt
                                                        : std::optional<std::string>("");
    if (length < value.size()) {
      value.resize(length);
      return utf8FromWide(value);
    }
    value.resize(length); // the size it needs, with the terminating zero
  }
}

} // namespace quorvane::host
