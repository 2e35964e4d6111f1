// Reading a module's resource section without running it, from good and broken files.
#include "plugins/ElfSection.h"
#include "hostapi/PluginResources.h"
#include "plugins/HostError.h"
#include "plugins/PluginResources.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace quorvane::host {
namespace {

std::vector<char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string failureOf(const std::vector<char>& image) {
  try {
    findElfSection(image, kHostResourceSection, "module");
  } catch (const HostError& e) {
    return e.what();
  }
  return "";
}

// An ELF file of either class and byte order: a null section, the section name table and the
// resource section holding `contents`, with the section headers at the end.
struct ElfImage {
  std::vector<char> bytes;
  size_t shoff = 0;
};

ElfImage makeElf(bool wide, bool big, const std::string& contents) {
  const size_t headerSize = wide ? 64 : 52, entrySize = wide ? 64 : 40, word = wide ? 8 : 4;
  ElfImage elf;
  std::vector<char>& out = elf.bytes;
  out.resize(headerSize);
  auto put = [&](size_t at, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
      out[at + i] = static_cast<char>(value >> (8 * (big ? size - 1 - i : i)));
  };
  std::memcpy(out.data(), ELFMAG, SELFMAG);
  out[EI_CLASS] = wide ? ELFCLASS64 : ELFCLASS32;
  out[EI_DATA] = big ? ELFDATA2MSB : ELFDATA2LSB;
  out[EI_VERSION] = EV_CURRENT;
  const std::string names = std::string("\0.shstrtab\0", 11) + kHostResourceSection + '\0';
  const size_t namesAt = out.size();
  out.insert(out.end(), names.begin(), names.end());
  const size_t contentsAt = out.size();
  out.insert(out.end(), contents.begin(), contents.end());
  out.resize((out.size() + 7) / 8 * 8);
  elf.shoff = out.size();
  out.resize(out.size() + 3 * entrySize);
  put(wide ? 0x28 : 0x20, elf.shoff, word);
  put(wide ? 0x3A : 0x2E, entrySize, 2);
  put(wide ? 0x3C : 0x30, 3, 2);
  put(wide ? 0x3E : 0x32, 1, 2);
  auto section = [&](size_t index, uint64_t name, uint64_t at, uint64_t size) {
    const size_t header = elf.shoff + index * entrySize;
    put(header, name, 4);
    put(header + 4, index == 1 ? SHT_STRTAB : SHT_PROGBITS, 4);
    put(header + (wide ? 0x18 : 0x10), at, word);
    put(header + (wide ? 0x20 : 0x14), size, word);
  };
  section(1, 1, namesAt, names.size());
  section(2, 11, contentsAt, contents.size());
  return elf;
}

// The section header table of a file of any shape, read by hand.
ElfImage withSectionTable(std::vector<char> bytes) {
  const bool wide = bytes[EI_CLASS] == ELFCLASS64, big = bytes[EI_DATA] == ELFDATA2MSB;
  auto get = [&](size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
      value |= uint64_t{static_cast<unsigned char>(bytes[at + i])}
               << (8 * (big ? size - 1 - i : i));
    return value;
  };
  ElfImage elf;
  elf.shoff = static_cast<size_t>(get(wide ? 0x28 : 0x20, wide ? 8 : 4));
  elf.bytes = std::move(bytes);
  return elf;
}

struct Shape {
  const char* name;
  bool wide, big;
};
constexpr Shape kShapes[] = {{"ELF32 little-endian", false, false},
                             {"ELF32 big-endian", false, true},
                             {"ELF64 little-endian", true, false},
                             {"ELF64 big-endian", true, true}};

TEST(ElfSectionTest, FindsTheResourcesOfARealModule) {
  const PluginResources resources = readPluginResources(QV_TEST_PLUGIN);
  EXPECT_EQ(resources.property("kind"), "SPEA");
  EXPECT_EQ(resources.property("ivrs"), "2");
  EXPECT_EQ(resources.indexString(16050, 2), "Test Filter...");
}

TEST(ElfSectionTest, ReadsBothClassesInBothByteOrders) {
  // A host reads the modules of its own platform; which one that is must not matter.
  const std::string contents = "{\"resources\": 16000}";
  for (const Shape& shape : kShapes) {
    const std::vector<char> section = findElfSection(makeElf(shape.wide, shape.big, contents).bytes,
                                                     kHostResourceSection, shape.name);
    EXPECT_EQ(std::string(section.begin(), section.end()), contents) << shape.name;
  }
}

TEST(ElfSectionTest, BrokenFilesGiveAClearErrorInsteadOfACrash) {
  struct Case {
    std::string what;
    std::vector<char> image;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"text", {'h', 'e', 'l', 'l', 'o'}, "not an ELF file"});
  cases.push_back({"empty", {}, "not an ELF file"});
  for (const Shape& shape : kShapes) {
    const ElfImage elf = makeElf(shape.wide, shape.big, "{}");
    const std::vector<char>& good = elf.bytes;
    const std::string name = shape.name;
    cases.push_back({name + " header cut", {good.begin(), good.begin() + 40}, "truncated"});
    cases.push_back({name + " section headers cut",
                     {good.begin(), good.begin() + static_cast<long>(elf.shoff) + 10},
                     "outside the file"});
    std::vector<char> wideOffset = good;
    // The top bytes of e_shoff in either order: an offset far beyond the file.
    wideOffset[shape.wide ? (shape.big ? 0x28 : 0x2F) : (shape.big ? 0x20 : 0x23)] = '\xff';
    cases.push_back({name + " offset overflow", wideOffset, "outside the file"});
    std::vector<char> noClass = good;
    noClass[EI_CLASS] = 7;
    cases.push_back({name + " unknown class", noClass, "not a 32- or 64-bit ELF file"});
    std::vector<char> noOrder = good;
    noOrder[EI_DATA] = ELFDATANONE;
    cases.push_back({name + " unknown byte order", noOrder, "not a little- or big-endian"});
  }

  for (const Case& c : cases)
    EXPECT_NE(failureOf(c.image).find(c.reason), std::string::npos)
        << c.what << ": " << failureOf(c.image);

  // The test executable is an ELF file without resources.
  EXPECT_NE(failureOf(readFile("/proc/self/exe")).find("no section .qvrsrc"), std::string::npos);
}

TEST(ElfSectionTest, EveryCorruptedHeaderByteIsSurvived) {
  // Any value in the file header or the section header table must end in the section or a
  // HostError, never in a read outside the file (the sanitizer build checks that).
  std::vector<std::pair<std::string, ElfImage>> images;
  for (const Shape& shape : kShapes)
    images.emplace_back(shape.name, makeElf(shape.wide, shape.big, "{}"));
  // The real module: its file header and its section header table.
  images.emplace_back("TestPlugin", withSectionTable(readFile(QV_TEST_PLUGIN)));
  for (const auto& [name, elf] : images) {
    std::vector<size_t> offsets;
    for (size_t i = 0; i < 64; ++i)
      offsets.push_back(i);
    for (size_t i = elf.shoff; i < elf.bytes.size(); i += 3)
      offsets.push_back(i);
    size_t failures = 0;
    for (size_t offset : offsets) {
      for (char value : {char(0x00), char(0x7f), char(0xff)}) {
        std::vector<char> image = elf.bytes;
        image[offset] = value;
        try {
          findElfSection(image, kHostResourceSection, "module");
        } catch (const HostError&) {
          ++failures;
        }
      }
    }
    EXPECT_GT(failures, 0u) << name;
  }
}

} // namespace
} // namespace quorvane::host
