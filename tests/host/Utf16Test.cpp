// UTF-8 and UTF-16, the conversion at the Windows boundary (text/Utf16.h).
#include "text/Utf16.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

TEST(Utf16Test, UnitsOfEveryLengthRoundTrip) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"plain ~", u"plain ~"},
      {"\x7F\xC2\x80\xDF\xBF", u"\u007F\u0080\u07FF"}, // one and two bytes, at the edges
      {"\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},   // three bytes
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"}, // four: surrogate pairs
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16Test, WhatIsNotUtf8IsRefused) {
  for (const std::string bad : {"\x80", "a\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3\x28"})
    EXPECT_FALSE(utf16FromUtf8(bad).has_value()) << testing::PrintToString(bad);
}

TEST(Utf16Test, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, u'\xD800')), replacement);
  EXPECT_EQ(utf8FromUtf16(u"a" + std::u16string(1, u'\xDC00') + u"b"), "a" + replacement + "b");
  // A low half before a high one pairs with nothing.
  EXPECT_EQ(utf8FromUtf16(std::u16string{u'\xDC00', u'\xD800'}), replacement + replacement);
}

} // namespace
} // namespace quorvane::host
