// Text inside XML attributes and JSON strings.
#pragma once

#include "export/TextBuffer.h"

#include <string_view>

namespace quorvane::host {

// Escapes the five XML special characters and drops control characters XML 1.0 does not allow.
void appendXmlEscaped(TextBuffer& out, std::string_view text);

// Escapes quotes, backslashes and control characters for a JSON string (without the quotes).
void appendJsonEscaped(TextBuffer& out, std::string_view text);

} // namespace quorvane::host
