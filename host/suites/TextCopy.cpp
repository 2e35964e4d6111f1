/*
 * Cuts and copies UTF-8 text into fixed-size plug-in buffers and checks text for well-formed
 * UTF-8. cutToCharacters finds the longest prefix within a byte limit that does not split a
 * character. copyText uses it to fill a zero-terminated buffer. isValidUtf8 decodes each
 * multi-byte sequence to refuse malformed input, and skips runs of plain ASCII eight bytes at a
 * time.
 */
#include "suites/TextCopy.h"

#include <cstring>

namespace quorvane::host {
namespace {

bool isContinuation(unsigned char c) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so only the top two bits are tested.
  return (c & 0xC0) == 0x80;
}

} // namespace

std::string_view cutToCharacters(std::string_view text, size_t limit) {
  if (text.size() <= limit)
    return text;
  size_t end = limit;
  // text[end] is the first byte left out, and stepping back while it is a continuation byte keeps
  // whole characters; for "aé" (61 C3 A9) with limit 2, text[2] is a continuation byte, so end
  // becomes 1 and only "a" remains.
  while (end > 0 && isContinuation(static_cast<unsigned char>(text[end])))
    --end;
  return text.substr(0, end);
}

int32_t copyText(std::string_view text, char* buffer, int32_t size) {
  if (!buffer || size < 1)
    return 0;
  // One byte is held back for the terminator, so size 1 gives limit 0, writes only the zero and
  // returns 0.
  const std::string_view fitting = cutToCharacters(text, static_cast<size_t>(size) - 1);
  if (!fitting.empty()) // an empty view may have no data pointer at all
    std::memcpy(buffer, fitting.data(), fitting.size());
  buffer[fitting.size()] = '\0';
  return static_cast<int32_t>(fitting.size());
}

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Eight bytes of ASCII at a time: most texts are nothing else.
    uint64_t eight = 0;
    if (text.size() - i >= sizeof eight) {
      // memcpy reads the eight bytes without needing any alignment of text.data() + i.
      std::memcpy(&eight, text.data() + i, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        i += sizeof eight;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      value = c & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length)
      return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(next))
        return false;
      value = (value << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by sequence length and refuses overlong forms: C0 80 decodes to 0,
    // below 0x80; F4 90 80 80 decodes to 0x110000, past the Unicode range.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

} // namespace quorvane::host
