#include "web/DrawingData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quorvane::host {
namespace {

std::vector<float> floatsOf(const nlohmann::json& data) {
  const std::vector<uint8_t>& bytes = data.get_binary();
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
  ASSERT_TRUE(drawing["data"].is_binary());
  EXPECT_EQ(floatsOf(drawing["data"]), expected);
}

} // namespace
} // namespace quorvane::host
