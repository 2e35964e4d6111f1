// The text of a Windows error code (GetLastError), for messages.
#pragma once

#include <string>

namespace quorvane::host {

// The system's text in UTF-8, without its closing full stop and line break; the number when
// the system has no text for it.
std::string windowsErrorText(unsigned long error);

} // namespace quorvane::host
