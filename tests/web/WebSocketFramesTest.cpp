// The WebSocket pieces the integration tests reach only in part: the handshake's key check, the
// UTF-8 check and the length forms of the server's frames.
#include "web/WebSocketFrames.h"
#include "suites/TextCopy.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::host {
namespace {

TEST(WebSocketFrames, AcceptKeyIsRfcsAndOnlyFor16Bytes) {
  EXPECT_EQ(webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  for (const char* key :
       {"", "dGhlIHNhbXBsZSBub25jZQ", "dGhlIHNhbXBsZSBub25jZQ=", "dGhlIHNhbXBsZSBub25jZR==",
        "dGhlIHNhbXBsZSBub25jZ*==", "dGhlIHNhbXBsZSBub25jZQ==x", "AAAAAAAAAAAAAAAAAAAAAAAA"})
    EXPECT_FALSE(webSocketAccept(key)) << key;
}

TEST(WebSocketFrames, Utf8) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true}, // é € 😀
      {"\xF4\x8F\xBF\xBF", true},                     // U+10FFFF
      {"\xC3", false},                                // cut short
      {"\xE2\x82", false},
      {"\xC0\xAF", false},         // overlong
      {"\xE0\x80\xAF", false},     // overlong
      {"\xED\xA0\x80", false},     // a surrogate
      {"\xF4\x90\x80\x80", false}, // past U+10FFFF
      {"\x80", false},             // a continuation byte alone
      {"\xC3\x28", false},
      // Past the first eight bytes, where ASCII is skipped eight at a time.
      {"sixteen ascii ch\xC3\xA9 and more text", true},
      {"sixteen ascii ch and then \xC3", false},
      {"eight by\x80tes", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(WebSocketFrames, ServerFramesUseTheShortestLengthForm) {
  struct Case {
    size_t size;
    size_t header;
  };
  for (const Case c : {Case{0, 2}, Case{125, 2}, Case{126, 4}, Case{65535, 4}, Case{65536, 10}}) {
    const std::string frame = webSocketFrame(WsOpcode::Text, std::string(c.size, 'x'));
    ASSERT_EQ(frame.size(), c.header + c.size) << c.size;
    EXPECT_EQ(static_cast<unsigned char>(frame[0]), 0x81);
    if (c.header == 4) {
      EXPECT_EQ((static_cast<unsigned char>(frame[2]) << 8) | static_cast<unsigned char>(frame[3]),
                c.size);
    }
    if (c.header == 10) {
      EXPECT_EQ(frame.substr(2, 8), std::string("\0\0\0\0\0\1\0\0", 8));
    }
  }
  EXPECT_EQ(webSocketClose(WsClose::TooBig), std::string("\x88\x02\x03\xF1", 4));
}

} // namespace
} // namespace quorvane::host
