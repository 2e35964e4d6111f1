// UTF-8, the host's text everywhere, and UTF-16, the text of the Windows calls and resources.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

// None when the text is not UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point beyond U+10FFFF).
std::optional<std::u16string> utf16FromUtf8(std::string_view utf8);

// An unpaired surrogate, which Windows names may hold, becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view utf16);

} // namespace quorvane::host
