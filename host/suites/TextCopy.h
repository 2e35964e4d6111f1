// Copying texts into plug-in buffers.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvane::host {

// Writes as much of `text` as fits into buffer[0..size) with a terminating zero, cut at a UTF-8
// character boundary; returns the bytes written without the terminator. Writes nothing when
// buffer is null or size is below 1.
int32_t copyText(std::string_view text, char* buffer, int32_t size);

// True for well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string_view cutToCharacters(std::string_view text, size_t limit);

} // namespace quorvane::host
