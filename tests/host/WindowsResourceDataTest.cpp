// The string table blocks and version resources of Windows modules, decoded from their bytes:
// what windres writes, and broken ones that must end in an error, never in a read outside them.
#include "plugins/WindowsResourceData.h"
#include "plugins/HostError.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane::host {
namespace {

using Bytes = std::vector<unsigned char>;

void putWord(Bytes& out, size_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void padToFour(Bytes& out) {
  while (out.size() % 4 != 0)
    out.push_back(0);
}

Bytes utf16(const std::u16string& text) {
  Bytes out;
  for (const char16_t unit : text)
    putWord(out, unit);
  return out;
}

// A string table block: sixteen counted UTF-16 strings.
Bytes stringBlock(const std::vector<std::u16string>& strings) {
  Bytes out;
  for (size_t i = 0; i < 16; ++i) {
    const std::u16string text = i < strings.size() ? strings[i] : u"";
    putWord(out, text.size());
    const Bytes units = utf16(text);
    out.insert(out.end(), units.begin(), units.end());
  }
  return out;
}

// A version block as windres lays it out: length, value length (UTF-16 units for text), type,
// zero-terminated name, padding, value, padding, children.
Bytes versionBlock(const std::u16string& key, uint16_t type, const Bytes& value,
                   const std::vector<Bytes>& children) {
  Bytes out(6, 0);
  const Bytes name = utf16(key + u'\0');
  out.insert(out.end(), name.begin(), name.end());
  padToFour(out);
  out.insert(out.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    padToFour(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  out[0] = static_cast<unsigned char>(out.size() & 0xFF);
  out[1] = static_cast<unsigned char>(out.size() >> 8);
  const size_t valueLength = type == 1 ? value.size() / 2 : value.size();
  out[2] = static_cast<unsigned char>(valueLength & 0xFF);
  out[3] = static_cast<unsigned char>(valueLength >> 8);
  out[4] = static_cast<unsigned char>(type);
  return out;
}

Bytes text(const std::u16string& value, const std::u16string& key) {
  return versionBlock(key, 1, utf16(value + u'\0'), {});
}

Bytes versionResource(const std::u16string& tableName) {
  const Bytes fixed(52, 0x11); // VS_FIXEDFILEINFO: not read
  const Bytes strings = versionBlock(
      u"StringFileInfo", 1, {},
      {versionBlock(tableName, 1, {},
                    {text(u"1.0", u"FileVersion"), text(u"Qu\u00E9 \"x\"", u"FileDescription"),
                     text(u"Q.aip", u"OriginalFilename")})});
  const Bytes translation = {0x09, 0x04, 0xE4, 0x04};
  const Bytes variables =
      versionBlock(u"VarFileInfo", 1, {}, {versionBlock(u"Translation", 0, translation, {})});
  return versionBlock(u"VS_VERSION_INFO", 0, fixed, {variables, strings});
}

TEST(WindowsResourceDataTest, StringBlocksGiveSixteenStrings) {
  const std::array<std::string, 16> strings = decodeStringBlock(
      stringBlock({u"", u"plain", u"\u00E9\u4E2D", u"\U0001F600", u"lone \xD800 half"}), "m");
  EXPECT_EQ(strings[0], "");
  EXPECT_EQ(strings[1], "plain");
  EXPECT_EQ(strings[2], "\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(strings[3], "\xF0\x9F\x98\x80");
  EXPECT_EQ(strings[4], "lone \xEF\xBF\xBD half"); // U+FFFD
  EXPECT_EQ(strings[15], "");
  EXPECT_EQ(stringBlockOf(16050), 1004);
  EXPECT_EQ(stringIndexOf(16050), 2u);
  EXPECT_EQ(stringBlockOf(0), 1);
  EXPECT_EQ(stringBlockOf(65535), 4096);
}

TEST(WindowsResourceDataTest, ACutBlockIsAnError) {
  const Bytes good = stringBlock({u"abc", u"", u"defg"});
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4}, size_t{9}, good.size() - 1}) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(decodeStringBlock(cut, "m"), HostError) << size;
  }
}

TEST(WindowsResourceDataTest, TheVersionGivesItsLanguageCodePageAndStrings) {
  const std::optional<VersionStrings> version =
      decodeVersionInfo(versionResource(u"040904E4"), "m");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->language, 0x0409);
  EXPECT_EQ(version->codePage, 1252);
  const std::map<std::string, std::string> expected = {{"FileVersion", "1.0"},
                                                       {"FileDescription", "Qu\xC3\xA9 \"x\""},
                                                       {"OriginalFilename", "Q.aip"}};
  EXPECT_EQ(version->strings, expected);
  // Without a string table there is nothing to give.
  const Bytes bare = versionBlock(u"VS_VERSION_INFO", 0, Bytes(52, 0), {});
  EXPECT_FALSE(decodeVersionInfo(bare, "m").has_value());
}

TEST(WindowsResourceDataTest, BrokenVersionsAreErrors) {
  const Bytes good = versionResource(u"040904E4");
  Bytes tooLong = good;
  tooLong[0] = static_cast<unsigned char>(tooLong[0] + 4u); // past the resource's end
  Bytes noName = versionBlock(u"VS_VERSION_INFO", 0, {}, {});
  noName.resize(8); // the name's terminator is cut off
  noName[0] = 8;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"cut header", Bytes(good.begin(), good.begin() + 4)},
      {"cut resource", Bytes(good.begin(), good.end() - 10)},
      {"length past the end", tooLong},
      {"unterminated name", noName},
      {"table not named by language", versionResource(u"English!")},
  };
  for (const auto& c : cases)
    EXPECT_THROW(decodeVersionInfo(c.bytes, "m"), HostError) << c.what;
}

TEST(WindowsResourceDataTest, EveryCorruptedByteIsSurvived) {
  // Any value anywhere must end in strings or a HostError, never in a read outside the bytes
  // (the sanitizer build checks that).
  const Bytes good = versionResource(u"040904E4");
  size_t decoded = 0, refused = 0;
  for (size_t offset = 0; offset < good.size(); ++offset) {
    for (const int value : {0x00, 0x03, 0x7F, 0xFF}) {
      Bytes bytes = good;
      bytes[offset] = static_cast<unsigned char>(value);
      try {
        decoded += decodeVersionInfo(bytes, "m").has_value() ? 1 : 0;
      } catch (const HostError&) {
        ++refused;
      }
    }
  }
  EXPECT_GT(decoded, 0u);
  EXPECT_GT(refused, 0u);
}

} // namespace
} // namespace quorvane::host
