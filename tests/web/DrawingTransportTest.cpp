/*
 * Checks the base64 encoder and the two ways an answer carries a drawing's bytes.
 * inlineDrawingBytes replaces the binary value at document.drawing.data with base64 text, while
 * takeDrawingBytes removes the bytes as a string and leaves null in their place.
 */
#include "web/DrawingTransport.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

nlohmann::json answerWith(nlohmann::json data) {
  return {{"revision", 3}, {"document", {{"pageWidth", 612}, {"drawing", {{"data", data}}}}}};
}

TEST(DrawingTransport, Base64CoversEveryTailLength) {
  // Inputs of 0, 1, 2, 3 and 5 bytes give no text, two padding characters, one, none, and a full
  // group followed by one pad.
  const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
      {{}, ""},
      {{0xff}, "/w=="},
      {{0xfb, 0xef}, "++8="},
      {{0, 1, 2}, "AAEC"},
      {{0, 1, 2, 3, 4}, "AAECAwQ="},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(base64(bytes), text);
}

TEST(DrawingTransport, InlinesOrTakesTheDrawingsBytesOnly) {
  const std::vector<uint8_t> bytes = {0, 0, 128, 63, 0, 0, 0, 64}; // 1.0f, 2.0f
  nlohmann::json http = answerWith(nlohmann::json::binary(bytes));
  inlineDrawingBytes(http);
  EXPECT_EQ(http, answerWith("AACAPwAAAEA="));

  nlohmann::json socket = answerWith(nlohmann::json::binary(bytes));
  const std::optional<std::string> taken = takeDrawingBytes(socket);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(*taken, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(socket, answerWith(nullptr));

  // An empty drawing still goes as a (empty) binary message.
  nlohmann::json empty = answerWith(nlohmann::json::binary({}));
  // An empty binary still yields a string, only an empty one, rather than none.
  EXPECT_EQ(takeDrawingBytes(empty), std::string());

  // Answers without a drawing's bytes are left as they are.
  for (const nlohmann::json& other :
       {nlohmann::json{{"revision", 4}}, nlohmann::json{{"document", {{"pageWidth", 1}}}},
        answerWith("AACAPw=="), nlohmann::json::array(), nlohmann::json{{"document", 5}}}) {
    nlohmann::json copy = other;
    inlineDrawingBytes(copy);
    EXPECT_EQ(copy, other);
    EXPECT_FALSE(takeDrawingBytes(copy).has_value());
    EXPECT_EQ(copy, other);
  }
}

} // namespace
} // namespace quorvane::host
