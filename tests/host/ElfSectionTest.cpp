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

TEST(ElfSectionTest, FindsTheResourcesOfARealModule) {
  const PluginResources resources = readPluginResources(QV_TEST_PLUGIN);
  EXPECT_EQ(resources.property("kind"), "SPEA");
  EXPECT_EQ(resources.property("ivrs"), "2");
  EXPECT_EQ(resources.indexString(16050, 2), "Test Filter...");
}

TEST(ElfSectionTest, BrokenFilesGiveAClearErrorInsteadOfACrash) {
  const std::vector<char> module = readFile(QV_TEST_PLUGIN);
  ASSERT_GT(module.size(), sizeof(Elf64_Ehdr));
  Elf64_Ehdr header;
  std::memcpy(&header, module.data(), sizeof header);

  struct Case {
    const char* what;
    std::vector<char> image;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"text", {'h', 'e', 'l', 'l', 'o'}, "not an ELF file"});
  cases.push_back({"empty", {}, "not an ELF file"});
  cases.push_back({"header cut", {module.begin(), module.begin() + 40}, "truncated"});
  cases.push_back({"section headers cut",
                   {module.begin(), module.begin() + static_cast<long>(header.e_shoff) + 10},
                   "outside the file"});
  std::vector<char> wideOffset = module;
  const Elf64_Off huge = ~Elf64_Off{0} - 8;
  std::memcpy(wideOffset.data() + offsetof(Elf64_Ehdr, e_shoff), &huge, sizeof huge);
  cases.push_back({"offset overflow", wideOffset, "outside the file"});
  std::vector<char> bigClass = module;
  bigClass[EI_CLASS] = ELFCLASS32;
  cases.push_back({"32-bit", bigClass, "64-bit"});

  for (const Case& c : cases)
    EXPECT_NE(failureOf(c.image).find(c.reason), std::string::npos)
        << c.what << ": " << failureOf(c.image);

  // The test executable is an ELF file without resources.
  EXPECT_NE(failureOf(readFile("/proc/self/exe")).find("no section .qvrsrc"), std::string::npos);
}

TEST(ElfSectionTest, EveryCorruptedHeaderByteIsSurvived) {
  // Any value in the file header or the section header table must end in the section or a
  // HostError, never in a read outside the file (the sanitizer build checks that).
  const std::vector<char> module = readFile(QV_TEST_PLUGIN);
  Elf64_Ehdr header;
  std::memcpy(&header, module.data(), sizeof header);
  std::vector<size_t> offsets;
  for (size_t i = 0; i < sizeof header; ++i)
    offsets.push_back(i);
  for (size_t i = 0; i < size_t{header.e_shnum} * header.e_shentsize; i += 3)
    offsets.push_back(header.e_shoff + i);
  size_t failures = 0;
  for (size_t offset : offsets) {
    for (char value : {char(0x00), char(0x7f), char(0xff)}) {
      std::vector<char> image = module;
      image[offset] = value;
      try {
        findElfSection(image, kHostResourceSection, "module");
      } catch (const HostError&) {
        ++failures;
      }
    }
  }
  EXPECT_GT(failures, 0u);
}

} // namespace
} // namespace quorvane::host
