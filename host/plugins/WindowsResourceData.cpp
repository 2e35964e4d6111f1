/*
 * Parses two Windows resource formats from raw bytes: a string table block of sixteen counted
 * UTF-16 strings, and a version resource's tree of blocks. readBlock reads one block's header,
 * zero-terminated name and value bounds, clamping each to the block's end. children walks the
 * blocks packed after a parent's value on four-byte boundaries. decodeVersionInfo descends from
 * the root to StringFileInfo, then to the first string table, then to its entries. Malformed
 * lengths throw HostError through fail with `what` in the message; a resource without
 * StringFileInfo gives nullopt.
 */
#include "plugins/WindowsResourceData.h"

#include "plugins/HostError.h"
#include "text/Utf16.h"

#include <vector>

namespace quorvane::host {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": resources: " + why);
}

uint16_t word(std::span<const unsigned char> bytes, size_t at) {
  // Little-endian: bytes 0x34 0x12 give 0x1234. Callers must keep at + 1 inside the span.
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::u16string units(std::span<const unsigned char> bytes, size_t at, size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i)
    text += static_cast<char16_t>(word(bytes, at + 2 * i));
  return text;
}

size_t aligned(size_t offset) {
  // Rounds up to a multiple of four, so 5, 6, 7 and 8 all give 8.
  return (offset + 3) & ~size_t{3};
}

// One block of a version resource: its length, its value's length (in UTF-16 units for text,
// else in bytes), its type (1 text, 0 binary), its name, its value and its children, each
// starting on a four-byte boundary of the resource.
struct VersionBlock {
  std::u16string key;
  uint16_t type = 0;
  size_t valueAt = 0;
  size_t valueSize = 0; // bytes
  size_t childrenAt = 0;
  size_t end = 0;
};

VersionBlock readBlock(std::span<const unsigned char> bytes, size_t at, size_t limit,
                       const std::string& what) {
  // Tested as at > limit - 6 so the check cannot wrap. The six bytes hold the length, value-length
  // and type words.
  if (limit < 6 || at > limit - 6)
    fail(what, "a version block is cut short");
  const size_t length = word(bytes, at);
  if (length < 6 || length > limit - at)
    fail(what, "a version block's length runs past its parent");
  VersionBlock block;
  block.end = at + length;
  const size_t valueLength = word(bytes, at + 2);
  block.type = word(bytes, at + 4);
  size_t p = at + 6;
  for (;; p += 2) {
    if (p + 2 > block.end)
      fail(what, "a version block's name has no end");
    const uint16_t unit = word(bytes, p);
    if (unit == 0)
      break;
    block.key += static_cast<char16_t>(unit);
  }
  // The value starts on the four-byte boundary after the name's terminator. The value start, its
  // size and the children's start are each clamped to the block's end, so an oversized value
  // length only shortens what is read. Example: a block at 0 named "A" ends its name at 8, so the
  // value starts at aligned(10) = 12.
  block.valueAt = std::min(aligned(p + 2), block.end);
  // A text value length counts UTF-16 units, so 5 means 10 bytes.
  block.valueSize =
      std::min(block.type == 1 ? 2 * valueLength : valueLength, block.end - block.valueAt);
  block.childrenAt = std::min(aligned(block.valueAt + block.valueSize), block.end);
  return block;
}

std::vector<VersionBlock> children(std::span<const unsigned char> bytes, const VersionBlock& parent,
                                   const std::string& what) {
  std::vector<VersionBlock> found;
  // Each sibling starts on the four-byte boundary after the previous one ends. Every block is at
  // least six bytes, so the loop always moves forward.
  for (size_t at = parent.childrenAt; at < parent.end;) {
    found.push_back(readBlock(bytes, at, parent.end, what));
    at = aligned(found.back().end);
  }
  return found;
}

std::optional<uint16_t> hexWord(std::u16string_view text) {
  uint16_t value = 0;
  for (const char16_t c : text) {
    int digit = -1;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    if (digit < 0)
      return std::nullopt;
    // Both callers pass exactly four characters. More digits would wrap in uint16_t, and an empty
    // text gives 0.
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

} // namespace

std::array<std::string, 16> decodeStringBlock(std::span<const unsigned char> block,
                                              const std::string& what) {
  std::array<std::string, 16> strings;
  size_t at = 0;
  for (std::string& text : strings) {
    // Compared as remaining bytes, which cannot wrap because at never exceeds block.size().
    if (block.size() - at < 2)
      fail(what, "a string table block is cut short");
    const size_t count = word(block, at);
    at += 2;
    // Rejects a count whose units would run past the end. A count of 0 gives an empty string.
    if ((block.size() - at) / 2 < count)
      fail(what, "a string table block is cut short");
    text = utf8FromUtf16(units(block, at, count));
    at += 2 * count;
  }
  return strings;
}

std::optional<VersionStrings> decodeVersionInfo(std::span<const unsigned char> resource,
                                                const std::string& what) {
  const VersionBlock root = readBlock(resource, 0, resource.size(), what);
  for (const VersionBlock& info : children(resource, root, what)) {
    if (info.key != u"StringFileInfo")
      continue;
    for (const VersionBlock& table : children(resource, info, what)) {
      // Named by language and code page in eight hex digits: "040904E4".
      const std::u16string_view name = table.key;
      // Example: "040904E4" gives language 0x0409 and code page 0x04E4. Any other length or a
      // non-hex digit throws.
      const std::optional<uint16_t> language =
          name.size() == 8 ? hexWord(name.substr(0, 4)) : std::nullopt;
      const std::optional<uint16_t> codePage =
          name.size() == 8 ? hexWord(name.substr(4)) : std::nullopt;
      if (!language || !codePage)
        fail(what, "a version string table is not named by its language and code page");
      VersionStrings found{*language, *codePage, {}};
      for (const VersionBlock& entry : children(resource, table, what)) {
        // valueSize / 2 drops an odd trailing byte. Trailing zero units are then trimmed. If a key
        // repeats, the later value wins.
        std::u16string value = units(resource, entry.valueAt, entry.valueSize / 2);
        while (!value.empty() && value.back() == u'\0')
          value.pop_back();
        found.strings[utf8FromUtf16(entry.key)] = utf8FromUtf16(value);
      }
      // Only the first string table is read.
      return found;
    }
  }
  return std::nullopt;
}

} // namespace quorvane::host
