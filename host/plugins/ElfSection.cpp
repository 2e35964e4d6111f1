/*
 * Finds a named section in an ELF image by reading the file header, then the section header table,
 * then the section name table, and copies the matching section's bytes out. Each offset is checked
 * against the image size before it is read. ElfReader then builds each field byte by byte in the
 * file's byte order, so the host's own byte order and alignment do not matter. ElfShape gives the
 * field offsets for the 32-bit or 64-bit class. readElfSection maps the file and turns read
 * failures into HostError, like the parse errors.
 */
#include "plugins/ElfSection.h"

#include "files/InputFile.h"
#include "files/MappedFile.h"
#include "plugins/HostError.h"

#include <elf.h>

#include <cstring>
#include <limits>

namespace quorvane::host {
namespace {

// Every message starts with the file's name, for example "x.aip: no section ...".
[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": " + why);
}

// True when [offset, offset + size) lies inside an image of imageSize bytes.
bool fits(uint64_t offset, uint64_t size, uint64_t imageSize) {
  // Written as size <= imageSize - offset, so a huge size cannot wrap around. Offset 10 and size 5
  // in a 12-byte image: 5 > 2, so false.
  return offset <= imageSize && size <= imageSize - offset;
}

// Where the fields the lookup needs lie in each class's headers.
struct ElfShape {
  uint64_t headerSize, shoff, shentsize, shnum, shstrndx;         // file header
  uint64_t sectionSize, shName, shType, shOffset, shSize, shLink; // section header
  unsigned wordSize; // of e_shoff, sh_offset and sh_size
};
constexpr ElfShape kElf32{52, 0x20, 0x2E, 0x30, 0x32, 40, 0x00, 0x04, 0x10, 0x14, 0x18, 4};
constexpr ElfShape kElf64{64, 0x28, 0x3A, 0x3C, 0x3E, 64, 0x00, 0x04, 0x18, 0x20, 0x28, 8};

// Reads unsigned fields of the file's byte order; the caller has checked that they fit.
class ElfReader {
public:
  ElfReader(std::span<const char> image, bool bigEndian) : image_(image), big_(bigEndian) {}
  // Little-endian puts byte i at bits 8*i, and big-endian reverses that. Bytes 01 02 with size 2
  // read 0x0201 little-endian and 0x0102 big-endian.
  uint64_t read(uint64_t offset, unsigned size) const {
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
      const auto byte =
          uint64_t{static_cast<unsigned char>(image_[static_cast<size_t>(offset) + i])};
      value |= byte << (8 * (big_ ? size - 1 - i : i));
    }
    return value;
  }

private:
  std::span<const char> image_;
  bool big_;
};

} // namespace

std::vector<char> findElfSection(std::span<const char> image, const std::string& section,
                                 const std::string& what) {
  const uint64_t size = image.size();
  // EI_NIDENT bytes must be present before EI_CLASS and EI_DATA can be read.
  if (size < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
    fail(what, "not an ELF file");
  if (image[EI_CLASS] != ELFCLASS32 && image[EI_CLASS] != ELFCLASS64)
    fail(what, "not a 32- or 64-bit ELF file");
  if (image[EI_DATA] != ELFDATA2LSB && image[EI_DATA] != ELFDATA2MSB)
    fail(what, "not a little- or big-endian ELF file");
  const ElfShape& shape = image[EI_CLASS] == ELFCLASS64 ? kElf64 : kElf32;
  const ElfReader in(image, image[EI_DATA] == ELFDATA2MSB);
  // Only now, with the class known, can the full header length be checked before its fields are
  // read.
  if (size < shape.headerSize)
    fail(what, "truncated ELF header");
  const uint64_t shoff = in.read(shape.shoff, shape.wordSize);
  // The file's own entry size is used as the stride, so larger entries are accepted; it only has
  // to cover sectionSize.
  const uint64_t entrySize = in.read(shape.shentsize, 2);
  if (shoff == 0)
    fail(what, "no section headers");
  if (entrySize < shape.sectionSize)
    fail(what, "bad section header size");
  // At least the first entry must fit, since the extended count and name index may be read from it
  // next.
  if (!fits(shoff, entrySize, size))
    fail(what, "section headers lie outside the file");
  // Large section counts and string table indexes are kept in the first section header.
  const uint64_t shnum = in.read(shape.shnum, 2);
  const uint64_t shstrndx = in.read(shape.shstrndx, 2);
  // When e_shnum is 0, the real count is entry 0's sh_size. When e_shstrndx is SHN_XINDEX, the
  // index is entry 0's sh_link.
  const uint64_t count = shnum != 0 ? shnum : in.read(shoff + shape.shSize, shape.wordSize);
  const uint64_t namesIndex = shstrndx != SHN_XINDEX ? shstrndx : in.read(shoff + shape.shLink, 4);
  // Division instead of count * entrySize avoids overflow. With shoff 1000, entrySize 64 and a
  // 2000-byte image, at most 15 entries fit.
  if (count == 0 || count > (size - shoff) / entrySize)
    fail(what, "section headers lie outside the file");
  // Index 0 is the null section, so it cannot hold names.
  if (namesIndex == SHN_UNDEF || namesIndex >= count)
    fail(what, "bad section name table index");
  struct Header {
    uint64_t name, type, offset, size;
  };
  // Every index passed here is below count, which the check above keeps inside the image.
  auto sectionHeader = [&](uint64_t index) {
    const uint64_t at = shoff + index * entrySize;
    return Header{in.read(at + shape.shName, 4), in.read(at + shape.shType, 4),
                  in.read(at + shape.shOffset, shape.wordSize),
                  in.read(at + shape.shSize, shape.wordSize)};
  };
  const Header names = sectionHeader(namesIndex);
  // SHT_NOBITS sections occupy no bytes in the file, so their offset and size cannot be used.
  if (names.type == SHT_NOBITS || !fits(names.offset, names.size, size))
    fail(what, "section name table lies outside the file");
  for (uint64_t i = 0; i < count; ++i) {
    const Header candidate = sectionHeader(i);
    // A name offset past the name table is skipped, not treated as an error.
    if (candidate.name >= names.size)
      continue;
    const char* name = image.data() + names.offset + candidate.name;
    const uint64_t room = names.size - candidate.name;
    // strnlen stops at what remains of the table, so an unterminated name is not read past it.
    // Equal length plus equal bytes means an exact match, not a prefix.
    if (strnlen(name, static_cast<size_t>(room)) != section.size() ||
        std::memcmp(name, section.data(), section.size()) != 0)
      continue;
    // The first section with the name decides the outcome; later ones with the same name are never
    // looked at.
    if (candidate.type == SHT_NOBITS)
      fail(what, "section " + section + " has no contents");
    if (!fits(candidate.offset, candidate.size, size))
      fail(what, "section " + section + " lies outside the file");
    const auto contents =
        image.subspan(static_cast<size_t>(candidate.offset), static_cast<size_t>(candidate.size));
    // Copied out, so the bytes outlive the mapping that readElfSection releases on return.
    return {contents.begin(), contents.end()};
  }
  fail(what, "no section " + section);
}

std::vector<char> readElfSection(const std::filesystem::path& file, const std::string& section) {
  try {
    const MappedFile mapped(file);
    return findElfSection(mapped.bytes(), section, file.string());
  } catch (const InputFileError& e) {
    // Only InputFileError is converted here; a HostError from findElfSection already names the
    // file and passes through.
    fail(file.string(), std::string("cannot read file: ") + e.what());
  }
}

} // namespace quorvane::host
