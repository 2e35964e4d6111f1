// A module's resources as its file holds them, in the platform's form (an ELF section, or
// Windows resources with a real string table and version resource): the platform's reader gives
// back the whole document the build made them from.
#include "plugins/ModuleResources.h"
#include "ModuleReaderWords.h"
#include "files/ExecutablePath.h"
#include "plugins/HostError.h"
#include "plugins/PluginResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

nlohmann::json documentFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string failureOf(const fs::path& file) {
  try {
    readResourceDocument(file);
  } catch (const HostError& e) {
    return e.what();
  }
  return "read";
}

TEST(ModuleResourcesTest, EachModuleHoldsTheDocumentItWasBuiltFrom) {
  const struct {
    const char* module;
    const char* document;
  } cases[] = {
      {QV_QUORVANE_PLUGIN, QV_QUORVANE_DOCUMENT},
      {QV_TEST_PLUGIN, QV_TEST_PLUGIN_DOCUMENT},
      {QV_NO_ROLES_PLUGIN, QV_NO_ROLES_DOCUMENT},
      {QV_NO_ENTRY_PLUGIN, QV_NO_ENTRY_DOCUMENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const nlohmann::json read = nlohmann::json::parse(readResourceDocument(c.module));
    EXPECT_EQ(read, documentFile(c.document));
  }
}

// Texts that a resource script must escape, and lists with empty strings, which a Windows string
// table cannot tell from missing ones, come back as they were written.
TEST(ModuleResourcesTest, TextsComeBackAsWritten) {
  const PluginResources r = readPluginResources(QV_TEST_PLUGIN);
  const std::vector<std::string> expected = {"",
                                             "quote \" backslash \\ percent % semicolon ; hash #",
                                             "\xC3\xA9 \xC3\xBC \xE4\xB8\xAD \xF0\x9F\x98\x80",
                                             "line\nbreak\ttab",
                                             "\\x0041 \\n",
                                             ""};
  EXPECT_EQ(r.stringLists.at(16060), expected);
  EXPECT_EQ(r.indexString(16050, 2), "Test Filter...");
  EXPECT_EQ(r.version.description, "Test plug-in \xC2\xAB\xC3\xBC\xC2\xBB \"quoted\"");
  EXPECT_EQ(r.version.fileVersion, "2.5.1");
  EXPECT_EQ(r.version.language, "en-US");
  EXPECT_EQ(r.version.codePage, 1252);
  EXPECT_FALSE(readPluginResources(QV_NO_ROLES_PLUGIN).filterDialogRoles.presets.has_value());
}

TEST(ModuleResourcesTest, FilesThatAreNoModulesOfOursAreNamed) {
  const fs::path text = fs::path(::testing::TempDir()) / "qv-not-a-module.aip";
  std::ofstream(text) << "not a module";
  EXPECT_NE(failureOf(text).find(text.string() + ": " + kNotAModule), std::string::npos)
      << failureOf(text);
  fs::remove(text);
  // The test program is a program of the platform's kind, without resources of ours.
  const fs::path self = executablePath().value();
  EXPECT_NE(failureOf(self).find(kNoResources), std::string::npos) << failureOf(self);
}

} // namespace
} // namespace quorvane::host
