// Outside input shown in messages: escaped so a terminal obeys none of it, and cut short.
#include "text/EchoedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::host {
namespace {

TEST(EchoedInputTest, ControlsAndBrokenUtf8AreEscapedAndTextIsKept) {
  struct Case {
    std::string input;
    std::string shown;
  };
  const Case cases[] = {
      {"frames=30", "frames=30"},
      {"Caf\xC3\xA9 \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"\x1B]0;PWNED\x07", "\\x1B]0;PWNED\\x07"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"say \"hi\" \\ bye", "say \\\"hi\\\" \\\\ bye"},
      {"\xC2\x9B"
       "31m",
       "\\u009B31m"}, // C1 control (CSI), well-formed
      {"\x9B"
       "31m",
       "\\x9B31m"}, // a lone continuation byte
      {"\xE2\x80\xAE"
       "evil",
       "\\u202Eevil"}, // right-to-left override
      {"\xEF\xBB\xBF"
       "ok",
       "\\uFEFFok"},                                // byte-order mark
      {"\xC0\xAF", "\\xC0\\xAF"},                   // overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
      {"\xE2\x82", "\\xE2\\x82"},                   // cut-off sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapedInput(c.input), c.shown) << c.shown;
    EXPECT_EQ(quotedInput(c.input), "\"" + c.shown + "\"");
  }
}

TEST(EchoedInputTest, LongInputIsCutAfterEightyCharacters) {
  const std::string exactly(kEchoedCharacters, 'x');
  EXPECT_EQ(escapedInput(exactly), exactly);
  EXPECT_EQ(escapedInput(exactly + "y"), exactly + "\xE2\x80\xA6");
  const std::string huge(10 * 1024 * 1024, '\x1B');
  std::string shown;
  for (size_t i = 0; i < kEchoedCharacters; ++i)
    shown += "\\x1B";
  EXPECT_EQ(escapedInput(huge), shown + "\xE2\x80\xA6");
  // Characters, not bytes, are counted: a cut never splits one.
  std::string accents;
  for (size_t i = 0; i < kEchoedCharacters + 5; ++i)
    accents += "\xC3\xA9";
  EXPECT_EQ(escapedInput(accents), accents.substr(0, 2 * kEchoedCharacters) + "\xE2\x80\xA6");
}

} // namespace
} // namespace quorvane::host
