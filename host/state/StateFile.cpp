/*
 * Writes and reads the saved filter record file. Its fields are eight magic bytes, a format
 * version, the plug-in name's length and bytes, the record's length and bytes, then a CRC-32 of
 * everything before it, with every integer little-endian. decodeState checks these fields in file
 * order and returns either the record or a sentence naming the first problem. Its last check
 * validates the fields through checkRecord against the plug-in's layout.
 */
#include "state/StateFile.h"

#include "plugins/ParameterRecord.h"
#include "text/EchoedInput.h"

#include <array>
#include <bit>
#include <cstring>

namespace quorvane::host {
namespace {

// Eight bytes including the final zero byte; the explicit length keeps that zero in the view.
constexpr std::string_view kMagic("QVSTATE\0", 8);
// Bounds the name length so that 20 + nameLength cannot wrap, and so a damaged length is reported
// as cut short.
constexpr uint32_t kMaxNameLength = 1024;

void putU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

uint32_t getU32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// The block with its 32-bit words turned between the host's byte order and little-endian: the
// same turn both ways.
std::string wordsLittleEndian(std::span<const std::byte> block) {
  std::string out(reinterpret_cast<const char*>(block.data()), block.size());
  // Only big-endian hosts swap. Trailing bytes that do not fill a whole word are copied unchanged.
  if constexpr (std::endian::native == std::endian::big)
    for (size_t word = 0; word + 4 <= out.size(); word += 4) {
      std::swap(out[word], out[word + 3]);
      std::swap(out[word + 1], out[word + 2]);
    }
  return out;
}

constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Each table entry is its byte after eight reflected shift steps, computed at compile time.
    for (int k = 0; k < 8; ++k)
      c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

} // namespace

uint32_t crc32(std::string_view bytes) {
  static constexpr std::array<uint32_t, 256> kTable = crcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes)
    c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string encodeState(std::string_view pluginName, std::span<const std::byte> block) {
  std::string out(kMagic);
  putU32(out, kStateFormatVersion);
  putU32(out, static_cast<uint32_t>(pluginName.size()));
  out.append(pluginName);
  putU32(out, static_cast<uint32_t>(block.size()));
  out.append(wordsLittleEndian(block));
  putU32(out, crc32(out));
  return out;
}

std::variant<std::vector<std::byte>, std::string>
decodeState(std::string_view file, std::string_view pluginName, const RecordLayout& layout) {
  if (file.size() < kMagic.size() || file.substr(0, kMagic.size()) != kMagic)
    return std::string("not a Quorvane state file");
  // The 16 bytes cover the magic, the version and the name length.
  if (file.size() < 16)
    return std::string("the file is cut short");
  const uint32_t version = getU32(file, 8);
  if (version != kStateFormatVersion)
    return "format version " + std::to_string(version) + ", this host reads version " +
           std::to_string(kStateFormatVersion);
  const uint32_t nameLength = getU32(file, 12);
  // 20 adds the record-size word that follows the name.
  if (nameLength > kMaxNameLength || file.size() < size_t{20} + nameLength)
    return std::string("the file is cut short");
  const std::string_view name = file.substr(16, nameLength);
  if (name != pluginName)
    return "it belongs to the plug-in " + quotedInput(name) + ", not " + quotedInput(pluginName);
  const uint32_t size = getU32(file, 16 + nameLength);
  if (size != layout.size)
    return "its record has " + std::to_string(size) + " bytes, the plug-in's has " +
           std::to_string(layout.size);
  const size_t blockAt = size_t{20} + nameLength;
  // Example: a five-byte name and an eight-byte record put the record at 25 and the checksum at
  // 33, so the file must be exactly 37 bytes long.
  const size_t expected = blockAt + size + 4;
  if (file.size() < expected)
    return std::string("the file is cut short");
  if (file.size() > expected)
    return std::string("unexpected bytes after the checksum");
  // The checksum covers every byte before it, header included, so a changed name or size also
  // fails here.
  if (getU32(file, blockAt + size) != crc32(file.substr(0, blockAt + size)))
    return std::string("the checksum does not match");
  std::vector<std::byte> block(size);
  const std::string words =
      wordsLittleEndian(std::as_bytes(std::span(file.data() + blockAt, size)));
  std::memcpy(block.data(), words.data(), size);
  // A record that passes the checksum can still be refused field by field against the layout.
  if (std::optional<std::string> problem = checkRecord(layout, block, std::nullopt))
    return "field " + *problem;
  return block;
}

} // namespace quorvane::host
