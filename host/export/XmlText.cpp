/*
 * Appends text to a TextBuffer one character at a time, escaped for an XML attribute or a JSON
 * string body; both pass bytes at or above 0x20 through unchanged.
 */
#include "export/XmlText.h"

namespace quorvane::host {

void appendXmlEscaped(TextBuffer& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '&':
      out.append("&amp;");
      break;
    case '<':
      out.append("&lt;");
      break;
    case '>':
      out.append("&gt;");
      break;
    case '"':
      out.append("&quot;");
      break;
    case '\'':
      out.append("&apos;");
      break;
    default:
      // Other control bytes are dropped, not escaped.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
        out.append(c);
    }
  }
}

void appendJsonEscaped(TextBuffer& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.append('\\');
      out.append(c);
    } else if (u < 0x20) {
      out.append("\\u00");
      out.append(kHex[u >> 4]);
      out.append(kHex[u & 15]);
    } else {
      out.append(c);
    }
  }
}

} // namespace quorvane::host
