#include "web/DrawingData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quorvane::host {
namespace {

std::vector<float> decode(const std::string& base64) {
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (char c : base64) {
    if (c == '=')
      break;
    bits = bits << 6 | static_cast<uint32_t>(digits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>(bits >> count));
    }
  }
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

HostPathSegment corner(float h, float v) {
  return {{h, v}, {h, v}, {h, v}, false};
}

TEST(DrawingData, WritesEveryPathAsCommandsWithSharedStylesAndGuidesLast) {
  Document document;
  const HostArtHandle guide = document.newPath();
  document.editArt(guide)->segments = {corner(0, 0), corner(10, 20)};
  document.editArt(guide)->guide = true;
  const HostArtHandle line = document.newPath();
  document.editArt(line)->segments = {corner(1, 2), corner(3, 4)};
  const HostArtHandle curve = document.newPath();
  PathArt& art = *document.editArt(curve);
  art.segments = {{{0, 0}, {0, 0}, {5, 0}, false}, {{10, 10}, {10, 5}, {10, 10}, false}};
  art.closed = true;
  document.newPath(); // no segments: not drawn

  const nlohmann::json drawing = drawingData(document);
  EXPECT_EQ(drawing["paths"], 3);
  ASSERT_EQ(drawing["styles"].size(), 2u) << drawing["styles"].dump();
  // Styles are numbered as first met: the guide was drawn first.
  EXPECT_EQ(drawing["styles"][0]["guide"], true);
  EXPECT_TRUE(drawing["styles"][0]["fill"].is_null());
  EXPECT_EQ(drawing["styles"][1]["guide"], false);
  // Per path: style, command count, then each command's code and points; the guide comes last.
  // The curve's closing side is straight, so closePath draws it.
  const std::vector<float> expected = {1, 2, 0, 1, 2, 1, 3,  4,                   //
                                       1, 3, 0, 0, 0, 2, 5,  0, 10, 5, 10, 10, 3, //
                                       0, 2, 0, 0, 0, 1, 10, 20};
  EXPECT_EQ(decode(drawing["data"].get<std::string>()), expected);
}

} // namespace
} // namespace quorvane::host
