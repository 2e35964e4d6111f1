// Swatch files from other tools: what is read from good files, and one clear line for bad ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "palettes/PaletteFile.h"

namespace quorvane::host {
namespace {

const std::string kFixtures = QV_PALETTE_FIXTURES;

TEST(PaletteTest, GimpPaletteGivesThreeColourSwatchesWithNames) {
  const std::vector<Swatch> swatches = loadPalette(kFixtures + "/good.gpl");
  ASSERT_EQ(swatches.size(), 3u);
  EXPECT_EQ(swatches[0].name, "Red");
  EXPECT_EQ(swatches[0].color.kind, kHostThreeColor);
  EXPECT_FLOAT_EQ(swatches[0].color.c[0], 1.0f);
  EXPECT_EQ(swatches[1].name, "Sky blue");
  EXPECT_FLOAT_EQ(swatches[1].color.c[1], 128.0f / 255.0f);
  EXPECT_FALSE(swatches[2].name.empty()); // unnamed colours get a name
}

TEST(PaletteTest, SwatchExchangeFileReadsEveryModelAndFlattensGroups) {
  const std::vector<Swatch> swatches = loadPalette(kFixtures + "/good.ase");
  ASSERT_EQ(swatches.size(), 4u);
  EXPECT_EQ(swatches[0].name, "Brick");
  EXPECT_EQ(swatches[0].color.kind, kHostThreeColor);
  EXPECT_FLOAT_EQ(swatches[0].color.c[2], 0.125f);
  EXPECT_EQ(swatches[1].name, "Process Cyan");
  EXPECT_EQ(swatches[1].color.kind, kHostFourColor);
  EXPECT_FLOAT_EQ(swatches[1].color.c[0], 1.0f);
  EXPECT_EQ(swatches[2].color.kind, kHostGrayColor);
  EXPECT_FLOAT_EQ(swatches[2].color.c[0], 0.5f);
  EXPECT_EQ(swatches[3].name, "Caf\xC3\xA9"); // UTF-16 names arrive as UTF-8
}

// A kind's components come by position, so the ones it lacks must be 0, never left over from
// the swatch read before it.
TEST(PaletteTest, ComponentsAKindLacksAreZero) {
  const std::vector<Swatch> swatches = loadPalette(kFixtures + "/mixed-kinds.ase");
  const struct {
    int32_t kind;
    float c[4];
  } expected[] = {{kHostFourColor, {0.9f, 0.1f, 0.3f, 0.2f}},
                  {kHostGrayColor, {0.4f, 0, 0, 0}},
                  {kHostFourColor, {0.5f, 0.6f, 0.7f, 0.8f}},
                  {kHostThreeColor, {0.25f, 0.5f, 0.125f, 0}}};
  ASSERT_EQ(swatches.size(), std::size(expected));
  for (size_t i = 0; i < swatches.size(); ++i) {
    SCOPED_TRACE(swatches[i].name);
    EXPECT_EQ(swatches[i].color.kind, expected[i].kind);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(swatches[i].color.c[k], expected[i].c[k]) << "component " << k;
  }
  for (const Swatch& gimp : loadPalette(kFixtures + "/good.gpl"))
    EXPECT_EQ(gimp.color.c[3], 0.0f) << gimp.name;
}

TEST(PaletteTest, EmptyPalettesAreAccepted) {
  EXPECT_TRUE(loadPalette(kFixtures + "/empty.gpl").empty());
  EXPECT_TRUE(loadPalette(kFixtures + "/empty.ase").empty());
}

TEST(PaletteTest, BadFilesAreRefusedWithTheFileAndTheReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"missing.gpl", "cannot read the file: No such file"},
      {"notes.txt", "unknown swatch file format"},
      {"not-gimp.gpl", "not a GIMP palette"},
      {"bad-value.gpl", "line 2: colour value 300 outside 0 to 255"},
      {"short-line.gpl", "line 2: expected three numbers"},
      {"truncated.ase", "truncated"},
      {"lab.ase", "unsupported colour model"},
      {"bad-value.ase", "outside 0 to 1"},
      {"good.gpl.ase", "cannot read the file: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = kFixtures + "/" + c.file;
    try {
      loadPalette(path);
      ADD_FAILURE() << "accepted";
    } catch (const PaletteError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(path, 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(PaletteTest, SwatchExchangeBytesThatLieAboutTheirLengthsAreRefused) {
  const unsigned char header[] = {'A', 'S', 'E', 'F', 0, 1, 0, 0, 0, 0, 0, 1};
  // One colour block claiming far more bytes than the file has.
  std::vector<unsigned char> bytes(std::begin(header), std::end(header));
  const unsigned char block[] = {0x00, 0x01, 0x7F, 0xFF, 0xFF, 0xFF};
  bytes.insert(bytes.end(), std::begin(block), std::end(block));
  EXPECT_THROW(parseAse(bytes, "lying.ase"), PaletteError);
  // A wrong signature and a wrong version.
  EXPECT_THROW(parseAse(std::vector<unsigned char>{'A', 'S', 'E', 'X'}, "x.ase"), PaletteError);
  const unsigned char version2[] = {'A', 'S', 'E', 'F', 0, 2, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(parseAse(version2, "v2.ase"), PaletteError);
}

// A swatch exchange file with one swatch named by the UTF-16 units given: by default grey 0.5,
// else the colour model, components and colour type given.
std::vector<unsigned char> AseWithName(const std::vector<uint16_t>& units,
                                       const std::vector<unsigned char>& color = {
                                           'G', 'r', 'a', 'y', 0x3F, 0, 0, 0, 0, 2}) {
  std::vector<unsigned char> bytes = {'A', 'S', 'E', 'F', 0, 1, 0, 0, 0, 0, 0, 1, 0x00, 0x01};
  std::vector<unsigned char> block;
  const auto u16 = [&](uint16_t v) {
    block.push_back(static_cast<unsigned char>(v >> 8));
    block.push_back(static_cast<unsigned char>(v & 0xFF));
  };
  u16(static_cast<uint16_t>(units.size() + 1));
  for (uint16_t unit : units)
    u16(unit);
  u16(0);
  block.insert(block.end(), color.begin(), color.end());
  const auto length = static_cast<uint32_t>(block.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<unsigned char>(length >> shift));
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

// Surrogate pairs become one character; a half without its partner becomes U+FFFD and takes
// nothing else with it.
TEST(PaletteTest, SwatchExchangeNamesDecodeSurrogatesOnlyInPairs) {
  const struct {
    std::vector<uint16_t> units;
    std::string name;
  } cases[] = {
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {{0xD800, 'A'},
       "\xEF\xBF\xBD"
       "A"},
      {{'A', 0xDC00}, "A\xEF\xBF\xBD"},
      {{'A', 0xD800}, "A\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    const std::vector<Swatch> swatches = parseAse(AseWithName(c.units), "names.ase");
    ASSERT_EQ(swatches.size(), 1u);
    EXPECT_EQ(swatches[0].name, c.name);
  }
}

// Names and models from the file reach the message escaped: a terminal shows them, obeys none.
TEST(PaletteTest, SwatchExchangeErrorsEscapeWhatTheFileSays) {
  const std::vector<uint16_t> escName = {0x1B, ']', '0', ';', 'X', 0x07};
  const struct {
    std::vector<unsigned char> bytes;
    const char* message;
  } cases[] = {
      {AseWithName({'A'}, {0x1B, '[', '2', 'J', 0, 2}),
       "e.ase: unsupported colour model \"\\x1B[2J\" (RGB, CMYK and Gray are read) at byte 28"},
      {AseWithName(escName, {'G', 'r', 'a', 'y', 0x40, 0, 0, 0, 0, 2}),
       "e.ase: colour value outside 0 to 1 in \"\\x1B]0;X\\x07\" at byte 42"},
  };
  for (const auto& c : cases) {
    try {
      parseAse(c.bytes, "e.ase");
      ADD_FAILURE() << "accepted";
    } catch (const PaletteError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

} // namespace
} // namespace quorvane::host
