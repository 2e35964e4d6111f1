#include "plugins/ElfSection.h"

#include "files/InputFile.h"
#include "plugins/HostError.h"

#include <elf.h>

#include <cstring>

namespace quorvane::host {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  throw HostError(what + ": " + why);
}

// True when [offset, offset + size) lies inside an image of imageSize bytes.
bool fits(uint64_t offset, uint64_t size, uint64_t imageSize) {
  return offset <= imageSize && size <= imageSize - offset;
}

template <class T> T readAt(const std::vector<char>& image, uint64_t offset) {
  T value;
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

} // namespace

std::vector<char> findElfSection(const std::vector<char>& image, const std::string& section,
                                 const std::string& what) {
  const uint64_t size = image.size();
  if (size < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
    fail(what, "not an ELF file");
  if (image[EI_CLASS] != ELFCLASS64 || image[EI_DATA] != ELFDATA2LSB)
    fail(what, "not a little-endian 64-bit ELF file");
  if (size < sizeof(Elf64_Ehdr))
    fail(what, "truncated ELF header");
  const auto header = readAt<Elf64_Ehdr>(image, 0);
  if (header.e_shoff == 0)
    fail(what, "no section headers");
  if (header.e_shentsize < sizeof(Elf64_Shdr))
    fail(what, "bad section header size");
  const uint64_t entrySize = header.e_shentsize;
  if (!fits(header.e_shoff, entrySize, size))
    fail(what, "section headers lie outside the file");
  const auto first = readAt<Elf64_Shdr>(image, header.e_shoff);
  // Large section counts and string table indexes are kept in the first section header.
  const uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
  const uint64_t namesIndex = header.e_shstrndx != SHN_XINDEX ? header.e_shstrndx : first.sh_link;
  if (count == 0 || count > (size - header.e_shoff) / entrySize)
    fail(what, "section headers lie outside the file");
  if (namesIndex == SHN_UNDEF || namesIndex >= count)
    fail(what, "bad section name table index");
  auto sectionHeader = [&](uint64_t index) {
    return readAt<Elf64_Shdr>(image, header.e_shoff + index * entrySize);
  };
  const Elf64_Shdr names = sectionHeader(namesIndex);
  if (names.sh_type == SHT_NOBITS || !fits(names.sh_offset, names.sh_size, size))
    fail(what, "section name table lies outside the file");
  for (uint64_t i = 0; i < count; ++i) {
    const Elf64_Shdr candidate = sectionHeader(i);
    if (candidate.sh_name >= names.sh_size)
      continue;
    const char* name = image.data() + names.sh_offset + candidate.sh_name;
    const uint64_t room = names.sh_size - candidate.sh_name;
    if (strnlen(name, room) != section.size() ||
        std::memcmp(name, section.data(), section.size()) != 0)
      continue;
    if (candidate.sh_type == SHT_NOBITS)
      fail(what, "section " + section + " has no contents");
    if (!fits(candidate.sh_offset, candidate.sh_size, size))
      fail(what, "section " + section + " lies outside the file");
    const auto begin = image.begin() + static_cast<std::ptrdiff_t>(candidate.sh_offset);
    return {begin, begin + static_cast<std::ptrdiff_t>(candidate.sh_size)};
  }
  fail(what, "no section " + section);
}

std::vector<char> readElfSection(const std::filesystem::path& file, const std::string& section) {
  // A plug-in module with its debug information stays well within this.
  constexpr std::uintmax_t kLargestModule = std::uintmax_t{1} << 30;
  std::string bytes;
  try {
    bytes = readInputFile(file, kLargestModule);
  } catch (const InputFileError& e) {
    fail(file.string(), std::string("cannot read file: ") + e.what());
  }
  const std::vector<char> image(bytes.begin(), bytes.end());
  return findElfSection(image, section, file.string());
}

} // namespace quorvane::host
