#include "text/EchoedInput.h"

#include <cstdint>
#include <optional>

namespace quorvane::host {
namespace {

struct Decoded {
  uint32_t codePoint;
  size_t length;
};

// The lead bytes of multi-byte UTF-8 sequences: their range, the sequence's length, the bits
// the lead carries and the least code point that needs that length.
struct LeadByte {
  unsigned char first, last;
  size_t length;
  unsigned char bits;
  uint32_t least;
};
constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};

// One well-formed UTF-8 sequence at the front of `text`, or none (overlong forms, surrogates
// and code points past U+10FFFF are not well-formed).
std::optional<Decoded> decodeUtf8(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x80)
    return Decoded{byte(0), 1};
  for (const LeadByte& lead : kLeadBytes) {
    if (byte(0) < lead.first || byte(0) > lead.last)
      continue;
    if (text.size() < lead.length)
      return std::nullopt;
    uint32_t c = byte(0) & lead.bits;
    for (size_t i = 1; i < lead.length; ++i) {
      if ((byte(i) & 0xC0) != 0x80)
        return std::nullopt;
      c = c << 6 | (byte(i) & 0x3Fu);
    }
    if (c < lead.least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
      return std::nullopt;
    return Decoded{c, lead.length};
  }
  return std::nullopt;
}

// Characters beyond ASCII that move the cursor, change the terminal, reorder the line or
// show as nothing at all.
bool isInvisibleControl(uint32_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void appendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += kHex[value >> shift & 0xF];
}

} // namespace

std::string escapedInput(std::string_view text) {
  std::string out;
  size_t shown = 0;
  while (!text.empty()) {
    if (shown == kEchoedCharacters) {
      out += "\xE2\x80\xA6"; // …
      break;
    }
    ++shown;
    const std::optional<Decoded> decoded = decodeUtf8(text);
    if (!decoded) {
      appendHex(out, "\\x", static_cast<unsigned char>(text.front()), 2);
      text.remove_prefix(1);
      continue;
    }
    const uint32_t c = decoded->codePoint;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      appendHex(out, "\\x", c, 2);
    } else if (isInvisibleControl(c)) {
      appendHex(out, "\\u", c, 4);
    } else {
      out.append(text.substr(0, decoded->length));
    }
    text.remove_prefix(decoded->length);
  }
  return out;
}

std::string quotedInput(std::string_view text) {
  std::string out(1, '"');
  out += escapedInput(text);
  out += '"';
  return out;
}

} // namespace quorvane::host
