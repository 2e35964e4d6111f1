// The file in which the host keeps a filter's parameter block between runs. All numbers are
// little-endian, whatever the host's own byte order, so that a file moves between machines:
//
//   offset  size  what
//   0       8     magic "QVSTATE" and a zero byte
//   8       4     format version (1)
//   12      4     length N of the plug-in's name (its "pinm" property), at most 1024
//   16      N     the plug-in's name, UTF-8
//   16+N    4     size S of the parameter block
//   20+N    S     the parameter block as the plug-in left it, each 32-bit word little-endian
//                 (every field is one word at a multiple of 4; bytes past the last word as
//                 they are)
//   20+N+S  4     CRC-32 (as in zlib) of every byte before it
//
// Nothing follows the checksum.
#pragma once

#include "plugins/PluginResources.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvane::host {

inline constexpr uint32_t kStateFormatVersion = 1;

std::string encodeState(std::string_view pluginName, std::span<const std::byte> block);

// The block, after checking the magic, the version, the plug-in's name, the block's size
// against the layout's, the length, the checksum and every field (checkRecord without a swatch
// count: a swatch position is kept whatever the next document's swatches); otherwise why the
// file cannot be used.
std::variant<std::vector<std::byte>, std::string>
decodeState(std::string_view file, std::string_view pluginName, const RecordLayout& layout);

// CRC-32 with the polynomial 0xEDB88320, as zlib computes it.
uint32_t crc32(std::string_view bytes);

} // namespace quorvane::host
