// UTF-8 and the wide strings of the Windows calls (UTF-16 in wchar_t), at the Win32 boundary.
#pragma once

#include "plugins/HostError.h"
#include "text/EchoedInput.h"
#include "text/Utf16.h"

#include <string>
#include <string_view>

namespace quorvane::host {

// Throws HostError when the text is not UTF-8.
inline std::wstring wideFromUtf8(std::string_view utf8) {
  const std::optional<std::u16string> units = utf16FromUtf8(utf8);
  if (!units)
    throw HostError(quotedInput(utf8) + " is not UTF-8 text");
  return std::wstring(units->begin(), units->end());
}

inline std::string utf8FromWide(std::wstring_view wide) {
  return utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

} // namespace quorvane::host
