/*
 * Asks the system for the code's message in a buffer that FormatMessageW allocates and LocalFree
 * frees, converts it to UTF-8 and strips trailing line breaks, spaces and full stops.
 */
#include "files/WindowsError.h"

#include "text/WideText.h"

#include <windows.h>

namespace quorvane::host {

std::string windowsErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (length > 0 && buffer)
    text = utf8FromWide(std::wstring_view(buffer, length));
  ::LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  // With no text, e.g. code 12345, the result is "error 12345".
  return text.empty() ? "error " + std::to_string(error) : text;
}

} // namespace quorvane::host
