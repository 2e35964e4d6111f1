// Mirrored copies: how many, about which point, and which random draws they take.
#include <algorithm>

#include "PluginHarness.h"

namespace quorvane::test {
namespace {

// Axis-aligned bounds in page coordinates, where bottom is the smaller y: a frame starting at y =
// 100 with height 200 has bottom 100 and top 300.
struct Box {
  double left, bottom, right, top;
};

// Recovers the mirror point of each copy from geometry alone, so the tests need nothing from the
// plug-in but the paths it leaves in the document.
class PatternTest : public PluginHarness {
protected:
  // Straight paths only, so the anchors give the bounds.
  static Box BoundsOf(const Json& art) {
    // Starts inverted so the first anchor replaces every side; a path with no segments keeps left
    // above right.
    Box b{1e30, 1e30, -1e30, -1e30};
    for (size_t s = 0; s < art["segments"].size(); ++s) {
      const Point p = Anchor(art, s);
      b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x),
           std::max(b.top, p.y)};
    }
    return b;
  }
  // The centre of the anchors' box, which for a straight line is its midpoint.
  static Point CenterOf(const Json& art) {
    const Box b = BoundsOf(art);
    return {(b.left + b.right) / 2, (b.bottom + b.top) / 2};
  }
  // The copy turned 180° about the mirror point has its centre on the far side of it.
  static Point MirrorPoint(const Json& path, const Json& turnedCopy) {
    // A 180° turn about m takes a centre c to 2m − c, so m is the mean of the two centres. For the
    // line (100, 100)–(300, 140) both centres are (200, 120), and so is m.
    const Point a = CenterOf(path);
    const Point b = CenterOf(turnedCopy);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
};

// Evaluates actual once into box_; the do-while makes the macro a single statement after an if.
#define EXPECT_BOX(actual, l, b, r, t)                                                             \
  do {                                                                                             \
    const Box box_ = (actual);                                                                     \
    EXPECT_NEAR(box_.left, l, 1e-3);                                                               \
    EXPECT_NEAR(box_.bottom, b, 1e-3);                                                             \
    EXPECT_NEAR(box_.right, r, 1e-3);                                                              \
    EXPECT_NEAR(box_.top, t, 1e-3);                                                                \
  } while (0)

// Each path is followed by its three copies, in order: across the vertical axis, turned 180°, then
// across the horizontal axis. With mode 2 the axes pass through the origin, so x from 100 to 200
// becomes −200 to −100.
TEST_F(PatternTest, AFrameMirroredAboutTheOriginMakesAFourFoldTile) {
  const std::vector<Json> art = AllArt(Render({{"patternMode", "2"},
                                               {"frames", "1"},
                                               {"startX", "100"},
                                               {"startY", "100"},
                                               {"gridWidth", "100"},
                                               {"gridHeight", "200"},
                                               {"projectionLines", "0"},
                                               {"projectionLines2", "0"},
                                               {"showVanishingPoint", "0"}}));
  // One frame with four entries; lines and the marker are switched off.
  ASSERT_EQ(art.size(), 4u);
  EXPECT_BOX(BoundsOf(art[0]), 100, 100, 200, 300);
  EXPECT_BOX(BoundsOf(art[1]), -200, 100, -100, 300);
  EXPECT_BOX(BoundsOf(art[2]), -200, -300, -100, -100);
  EXPECT_BOX(BoundsOf(art[3]), 100, -300, 200, -100);
  // The copies keep the path's style.
  EXPECT_EQ(art[1]["stroke"], art[0]["stroke"]);
}

// With mode 11, each line's copies are placed about the midpoint of its anchors.
TEST_F(PatternTest, ALineMirrorsAboutItsRealMidPoint) {
  // The first line runs from the start point (100, 100) to VP1 (300, 140).
  const std::vector<Json> art = AllArt(Render({{"patternMode", "11"},
                                               {"frames", "0"},
                                               {"startX", "100"},
                                               {"startY", "100"},
                                               {"vp1X", "300"},
                                               {"vp1Y", "140"},
                                               {"rotateAroundVP", "0"},
                                               {"projectionCutoff", "0"},
                                               {"projectionLines", "0"},
                                               {"projectionLines2", "1"},
                                               {"showVanishingPoint", "0"}}));
  // Four paths, each with four entries.
  ASSERT_EQ(art.size(), 4u * 4);
  EXPECT_POINT_NEAR(Anchor(art[0], 0), 100, 100, 1e-4);
  EXPECT_POINT_NEAR(Anchor(art[0], 1), 300, 140, 1e-4);
  // The midpoint is ((100 + 300) / 2, (100 + 140) / 2).
  EXPECT_POINT_NEAR(MirrorPoint(art[0], art[2]), 200, 120, 1e-3);
  // Across the vertical through x = 200: the ends swap sides.
  EXPECT_POINT_NEAR(Anchor(art[1], 0), 300, 100, 1e-3);
  // Across x = 200, x becomes 400 − x, so 100 and 300 trade places.
  EXPECT_POINT_NEAR(Anchor(art[1], 1), 100, 140, 1e-3);
  // Across the horizontal through y = 120.
  EXPECT_POINT_NEAR(Anchor(art[3], 0), 100, 140, 1e-3);
}

// Frame k is mirrored about (10 k, k · yStep); frame 3 gives (30, 30) in mode 14 and (30, 90) in
// mode 15.
TEST_F(PatternTest, IncrementModesStepWithTheFrameNumber) {
  for (const char* mode : {"14", "15"}) {
    SCOPED_TRACE(mode);
    // The second character tells mode 14 from mode 15.
    const double yStep = mode[1] == '4' ? 10 : 30;
    const std::vector<Json> art =
        AllArt(Render({{"patternMode", mode}, {"showVanishingPoint", "0"}}));
    // Marker off, so every path has four entries.
    ASSERT_EQ(art.size(), 4u * (19 + 44));
    EXPECT_POINT_NEAR(MirrorPoint(art[0], art[2]), 0, 0, 1e-2);
    EXPECT_POINT_NEAR(MirrorPoint(art[3 * 4], art[3 * 4 + 2]), 30, 3 * yStep, 1e-2);
    // Every line shares the point of the frame count, 19.
    const size_t firstLine = 4 * 19;
    EXPECT_POINT_NEAR(MirrorPoint(art[firstLine], art[firstLine + 2]), 190, 19 * yStep, 1e-2);
    // Entry 40 after the first line belongs to the eleventh line, which still uses frame number
    // 19.
    EXPECT_POINT_NEAR(MirrorPoint(art[firstLine + 40], art[firstLine + 42]), 190, 19 * yStep, 1e-2);
  }
}

TEST_F(PatternTest, EveryFrameAndLineGetsThreeCopiesAndMarkersNone) {
  for (const char* gridType : {"0", "1"}) {
    SCOPED_TRACE(gridType);
    // A two-point grid has two sets of 19 frames and 11 lines per vanishing point.
    const size_t paths = gridType[0] == '0' ? 19 + 44 : 38 + 22;
    const std::vector<Json> art = AllArt(Render({{"gridType", gridType}, {"patternMode", "1"}}));
    // Markers are never copied: each marker is two paths, and a two-point grid shows two markers.
    const size_t markers = gridType[0] == '0' ? 2 : 4;
    EXPECT_EQ(art.size(), 4 * paths + markers);
  }
  // Mode 0 and values outside the list make no copies.
  EXPECT_EQ(AllArt(Render({{"patternMode", "0"}})).size(), 65u);
}

TEST_F(PatternTest, OnlyJitterAndRandomizedDrawPerPath) {
  const size_t paths = 19 + 44;
  struct Case {
    const char* mode;
    size_t draws;
  };
  // Two draws occur in every mode. Mode 8 adds four per path and mode 13 adds two per path, so
  // only these two modes scale with the path count.
  const Case cases[] = {{"1", 2}, {"7", 2}, {"8", 2 + 4 * paths}, {"12", 2}, {"13", 2 + 2 * paths}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<Json> art = AllArt(Render({{"patternMode", c.mode}}));
    EXPECT_EQ(host_->calls()["AI Random Suite/FloatRnd"], c.draws);
    if (c.mode[0] == '8') {
      // The jitter stays within 40 points of the page centre (306, 396).
      for (size_t i = 0; i < paths; i += 7) {
        // Samples every seventh path; entry 4 i is path i itself and entry 4 i + 2 is its turned
        // copy.
        const Point p = MirrorPoint(art[4 * i], art[4 * i + 2]);
        EXPECT_LE(std::abs(p.x - 306), 40.0 + 1e-3);
        EXPECT_LE(std::abs(p.y - 396), 40.0 + 1e-3);
      }
    }
  }
}

} // namespace
} // namespace quorvane::test
