// The binary forms of two Windows resources, decoded from their bytes: a block of the string
// table and the version resource. Plain byte parsing, so that it is checked on every platform;
// the Windows host finds the bytes with FindResource.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace quorvane::host {

// Block B of a string table holds strings 16 (B - 1) to 16 (B - 1) + 15: each a 16-bit count
// and that many UTF-16 units, in UTF-8 here; an empty one is the same as a missing one. Throws
// HostError naming `what` when the block ends before its sixteenth string does.
std::array<std::string, 16> decodeStringBlock(std::span<const unsigned char> block,
                                              const std::string& what);

// The string ID's block, and its place in the block.
inline uint16_t stringBlockOf(uint16_t id) {
  return static_cast<uint16_t>((id >> 4) + 1);
}
inline size_t stringIndexOf(uint16_t id) {
  return id & 15u;
}

struct VersionStrings {
  uint16_t language = 0; // the string table's: a Windows language ID, 0x0409 for en-US
  uint16_t codePage = 0;
  std::map<std::string, std::string> strings; // FileVersion, FileDescription, ... in UTF-8
};

// The first string table of a version resource (VS_VERSIONINFO); none when it has none.
// Throws HostError naming `what` when a block's length or name runs past its parent.
std::optional<VersionStrings> decodeVersionInfo(std::span<const unsigned char> resource,
                                                const std::string& what);

} // namespace quorvane::host
