// The grids the plug-in draws, read back from the host's document.
#include <cmath>

#include "PluginHarness.h"

namespace quorvane::test {
namespace {

class GridGeometryTest : public PluginHarness {};

float Power(float base, int exponent) {
  float s = 1.0f;
  for (int i = 0; i < exponent; ++i) {
    s *= base;
  }
  return s;
}

TEST_F(GridGeometryTest, DefaultOnePointGridHasShrinkingFramesLinesAndMarker) {
  const std::vector<Json> art = AllArt(Render());
  ASSERT_EQ(art.size(), 19u + 44u + 2u);

  // Frames: closed rectangles, the first the outer frame, each scaled towards VP1 (250, 300).
  for (int i = 0; i < 19; ++i) {
    const Json& frame = art[i];
    ASSERT_EQ(frame["segments"].size(), 4u);
    EXPECT_TRUE(frame["closed"]);
    const double s = Power(0.85f, i);
    EXPECT_POINT_NEAR(Anchor(frame, 0), 250 - s * 250, 300 - s * 300, 1e-3);
    EXPECT_POINT_NEAR(Anchor(frame, 2), 250 + s * 350, 300 + s * 300, 1e-3);
  }
  // Projection lines: 11 per side, from the outer frame's edges to 6 % short of VP1.
  const Json& first = art[19];
  EXPECT_POINT_NEAR(Anchor(first, 0), 0, 0, 1e-4);
  EXPECT_POINT_NEAR(Anchor(first, 1), 235, 282, 1e-3);
  EXPECT_POINT_NEAR(Anchor(art[19 + 10], 0), 0, 600, 1e-3); // side 0 ends at the corner
  EXPECT_POINT_NEAR(Anchor(art[19 + 11], 0), 0, 600, 1e-3); // where side 1 starts
  EXPECT_POINT_NEAR(Anchor(art[19 + 11], 1), 235, 318, 1e-3);
  EXPECT_POINT_NEAR(Anchor(art[19 + 22], 0), 600, 600, 1e-3);
  EXPECT_POINT_NEAR(Anchor(art[19 + 33], 0), 600, 0, 1e-3);
  for (int j = 19; j < 63; ++j) {
    EXPECT_EQ(art[j]["segments"].size(), 2u);
    EXPECT_FALSE(art[j]["guide"]);
  }
  // The marker: two 4-point guide lines crossing at VP1.
  EXPECT_POINT_NEAR(Anchor(art[63], 0), 248, 300, 1e-5);
  EXPECT_POINT_NEAR(Anchor(art[63], 1), 252, 300, 1e-5);
  EXPECT_POINT_NEAR(Anchor(art[64], 0), 250, 298, 1e-5);
  EXPECT_POINT_NEAR(Anchor(art[64], 1), 250, 302, 1e-5);
  EXPECT_TRUE(art[63]["guide"]);
  EXPECT_TRUE(art[64]["guide"]);
  // New art keeps the document's style: white fill, black 1 pt stroke.
  EXPECT_EQ(art[0]["stroke"]["width"], 1.0);
  EXPECT_EQ(art[0]["fill"]["color"]["components"], Json({0, 0, 0, 0}));
  EXPECT_EQ(art[0]["stroke"]["color"]["components"], Json({0, 0, 0, 1}));
}

TEST_F(GridGeometryTest, DefaultTwoPointGridRecedesTowardsBothVanishingPoints) {
  const std::vector<Json> art = AllArt(Render({{"gridType", "1"}}));
  ASSERT_EQ(art.size(), 2u * 19 + 11 + 2 + 11 + 2);

  const Point vps[2] = {{250, 300}, {-250, 300}};
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < 19; ++i) {
      const Json& frame = art[set * 19 + i];
      const double s = Power(0.85f, i);
      const Point vp = vps[set];
      EXPECT_POINT_NEAR(Anchor(frame, 0), vp.x - s * vp.x, vp.y - s * vp.y, 1e-3);
      EXPECT_POINT_NEAR(Anchor(frame, 1), vp.x - s * vp.x, vp.y + s * (600 - vp.y), 1e-3);
    }
  }
  // 11 lines to each VP from heights 0, 60, ..., 600 on x = 0, each followed by its marker.
  const size_t toVP1 = 38;
  const size_t toVP2 = toVP1 + 11 + 2;
  for (int k = 0; k <= 10; ++k) {
    EXPECT_POINT_NEAR(Anchor(art[toVP1 + k], 0), 0, 60.0 * k, 1e-3);
    EXPECT_POINT_NEAR(Anchor(art[toVP1 + k], 1), 250 - 0.06 * 250, 300 + 0.06 * (60.0 * k - 300),
                      1e-3);
    EXPECT_POINT_NEAR(Anchor(art[toVP2 + k], 1), -250 + 0.06 * 250, 300 + 0.06 * (60.0 * k - 300),
                      1e-3);
  }
  EXPECT_POINT_NEAR(Anchor(art[toVP1 + 11], 0), 248, 300, 1e-5);
  EXPECT_POINT_NEAR(Anchor(art[toVP2 + 11], 0), -252, 300, 1e-5);
}

// How many paths each record makes: counts, empty sides, rounding and grid types.
TEST_F(GridGeometryTest, PathCountsFollowTheCounts) {
  struct Case {
    const char* what;
    Settings settings;
    size_t paths;
  };
  const Case cases[] = {
      {"no frames", {{"frames", "0"}}, 44 + 2},
      {"no horizontal-edge lines", {{"projectionLines", "0"}}, 19 + 22 + 2},
      {"no vertical-edge lines", {{"projectionLines2", "0"}}, 19 + 22 + 2},
      {"eleven per side rounds to eleven lines",
       {{"projectionLines", "11"}, {"projectionLines2", "11"}},
       19 + 44 + 2},
      {"overlay grill adds 11 rulings per direction", {{"overlayGrill", "1"}}, 19 + 22 + 44 + 2},
      {"no marker", {{"showVanishingPoint", "0"}}, 19 + 44},
      {"two-point without frames", {{"gridType", "1"}, {"frames", "0"}}, 22 + 4},
      {"two-point with one line per VP",
       {{"gridType", "1"}, {"projectionLines2", "0"}},
       38 + 2 + 4},
      {"two-point ignores the one-point counts",
       {{"gridType", "1"},
        {"projectionLines", "3"},
        {"gridWidth", "50"},
        {"frameAndVPLocked", "1"}},
       38 + 22 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AllArt(Render(c.settings)).size(), c.paths);
  }
}

// Lines on a side of extent e with n steps: positions 0, step, 2 step, ... summed in single
// precision while they stay within e.
size_t LinesOnSide(float e, int n) {
  const float step = e / static_cast<float>(n);
  size_t lines = 0;
  for (float p = 0.0f; p <= e; p += step) {
    ++lines;
  }
  return lines;
}

// A one-point side is as long as the frame's width or height in the record, wherever the frame
// starts; the difference of its corners rounds otherwise far from the origin.
TEST_F(GridGeometryTest, OnePointSidesSpanTheRecordsWidthAndHeight) {
  struct Case {
    const char* what;
    Settings settings;
    size_t paths;
  };
  const size_t across600 = LinesOnSide(600.0f, 10);
  const Case cases[] = {
      {"width 412.33 from x = 100",
       {{"startX", "100"}, {"gridWidth", "412.33"}},
       19 + 2 * across600 + 2 * LinesOnSide(412.33f, 10) + 2},
      {"height 412.33 from y = 100, with the grill",
       {{"startY", "100"}, {"gridHeight", "412.33"}, {"overlayGrill", "1"}, {"frames", "0"}},
       3 * LinesOnSide(412.33f, 10) + 3 * across600 + 2},
      {"width 929.37 from x = 500000",
       {{"startX", "500000"}, {"gridWidth", "929.37"}},
       19 + 2 * across600 + 2 * LinesOnSide(929.37f, 10) + 2},
      {"linked size 412.33 from (100, 100)",
       {{"startX", "100"}, {"startY", "100"}, {"gridWidth", "412.33"}, {"linkFrameSize", "1"}},
       19 + 4 * LinesOnSide(412.33f, 10) + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AllArt(Render(c.settings)).size(), c.paths);
  }
  // The last ruling across the height lies on the top edge.
  const std::vector<Json> grill = AllArt(Render(
      {{"startY", "100"}, {"gridHeight", "412.33"}, {"overlayGrill", "1"}, {"frames", "0"}}));
  const size_t rulings = LinesOnSide(412.33f, 10);
  EXPECT_POINT_NEAR(Anchor(grill[rulings - 1], 0), 0, 512.33, 1e-3);
}

TEST_F(GridGeometryTest, CutoffPlacesTheLineEnds) {
  // 0 %: every line ends on VP1; 100 %: every line has no length.
  for (const Json& line :
       AllArt(Render({{"projectionCutoff", "0"}, {"frames", "0"}, {"showVanishingPoint", "0"}}))) {
    EXPECT_POINT_NEAR(Anchor(line, 1), 250, 300, 1e-4);
  }
  for (const Json& line : AllArt(
           Render({{"projectionCutoff", "100"}, {"frames", "0"}, {"showVanishingPoint", "0"}}))) {
    const Point a = Anchor(line, 0);
    EXPECT_POINT_NEAR(Anchor(line, 1), a.x, a.y, 1e-4);
  }
}

TEST_F(GridGeometryTest, FrameAndVanishingPointLinks) {
  // linkFrameSize squares a one-point frame on its width.
  std::vector<Json> art = AllArt(Render({{"linkFrameSize", "1"},
                                         {"gridWidth", "400"},
                                         {"gridHeight", "100"},
                                         {"convergence", "100"}}));
  EXPECT_POINT_NEAR(Anchor(art[0], 2), 400, 400, 1e-4);

  // frameAndVPLocked puts VP1 in the frame's centre, whatever VP1 and its link say.
  art = AllArt(Render({{"frameAndVPLocked", "1"},
                       {"startX", "100"},
                       {"startY", "100"},
                       {"linkVPToStart", "1"},
                       {"vp1X", "17"}}));
  EXPECT_POINT_NEAR(Anchor(art[art.size() - 2], 0), 398, 400, 1e-4);
  EXPECT_POINT_NEAR(Anchor(art[18], 0), 400 - 300 * Power(0.85f, 18), 400 - 300 * Power(0.85f, 18),
                    1e-3);

  // linkVPToStart: VP1 is taken from the start point.
  art = AllArt(Render({{"linkVPToStart", "1"}, {"startX", "100"}, {"startY", "50"}}));
  EXPECT_POINT_NEAR(Anchor(art[art.size() - 2], 0), 348, 350, 1e-4);
  EXPECT_POINT_NEAR(Anchor(art[19], 1), 350 + 0.06 * (100 - 350), 350 + 0.06 * (50 - 350), 1e-3);

  // Two-point: linkFrameSize gives VP2 the horizontal position of VP1.
  art = AllArt(Render({{"gridType", "1"}, {"linkFrameSize", "1"}, {"vp2Y", "500"}}));
  EXPECT_POINT_NEAR(Anchor(art.back(), 0), 250, 498, 1e-4);
}

// Where a 90° turn takes the outer frame's first corner, the start point, for each pivot rule.
TEST_F(GridGeometryTest, RotationTurnsAboutTheChosenPivot) {
  struct Case {
    const char* what;
    Settings settings;
    Point start;
    Point pivot;
  };
  const Case cases[] = {
      {"one-point about the outer frame's centre",
       {{"startX", "100"}, {"startY", "100"}},
       {100, 100},
       {400, 400}},
      {"one-point about VP1", {{"rotateAroundVP", "0"}}, {0, 0}, {250, 300}},
      {"two-point about VP1", {{"gridType", "1"}}, {0, 0}, {250, 300}},
      {"two-point about the start point",
       {{"gridType", "1"}, {"rotateAroundVP", "0"}, {"startX", "30"}},
       {30, 0},
       {30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings = c.settings;
    settings.push_back({"rotation", "90"});
    settings.push_back({"convergence", "100"}); // every frame is the unscaled edge
    const std::vector<Json> art = AllArt(Render(settings));
    // Counter-clockwise by 90°: (x, y) turns to (px − (y − py), py + (x − px)).
    EXPECT_POINT_NEAR(Anchor(art[0], 0), c.pivot.x - (c.start.y - c.pivot.y),
                      c.pivot.y + (c.start.x - c.pivot.x), 1e-2);
  }
}

TEST_F(GridGeometryTest, RotationZeroMakesNoRotationTransform) {
  Render();
  // One transform per frame (its scaling), none for turning.
  EXPECT_EQ(host_->calls()["AI Transform Art Suite/TransformArt"], 19u);
  Render({{"rotation", "0.01"}});
  EXPECT_EQ(host_->calls()["AI Transform Art Suite/TransformArt"], 19u + 19 + 44);
}

TEST_F(GridGeometryTest, HandleOffsetsMoveHandlesDiagonally) {
  const std::vector<Json> art = AllArt(Render({{"inAmount", "10"}, {"outAmount", "-5"}}));
  for (size_t i = 0; i + 2 < art.size(); ++i) {
    for (size_t s = 0; s < art[i]["segments"].size(); ++s) {
      const Point a = Anchor(art[i], s);
      EXPECT_POINT_NEAR(In(art[i], s), a.x + 10, a.y + 10, 1e-3);
      EXPECT_POINT_NEAR(Out(art[i], s), a.x - 5, a.y - 5, 1e-3);
    }
  }
  // Markers get no offsets.
  EXPECT_POINT_NEAR(In(art.back(), 0), 250, 298, 1e-5);
}

TEST_F(GridGeometryTest, CentrePullMovesAnchorsAndHandlesSeparately) {
  for (const char* gridType : {"0", "1"}) {
    SCOPED_TRACE(gridType);
    const std::vector<Json> pulled =
        AllArt(Render({{"gridType", gridType}, {"ipFactor1", "100"}, {"showVanishingPoint", "0"}}));
    for (const Json& path : pulled) {
      for (size_t s = 0; s < path["segments"].size(); ++s) {
        EXPECT_POINT_NEAR(Anchor(path, s), 250, 300, 1e-3);
      }
    }
  }
  // A handle pull alone leaves the anchors where they were.
  const std::vector<Json> plain = AllArt(Render());
  const std::vector<Json> handles = AllArt(Render({{"ipFactor2", "50"}}));
  ASSERT_EQ(plain.size(), handles.size());
  const Point a = Anchor(plain[0], 0);
  EXPECT_POINT_NEAR(Anchor(handles[0], 0), a.x, a.y, 1e-4);
  EXPECT_POINT_NEAR(In(handles[0], 0), (a.x + 250) / 2, (a.y + 300) / 2, 1e-3);
}

TEST_F(GridGeometryTest, RandomSkipKeepsThePositionsOfTheFullGrid) {
  const std::vector<Json> full = AllArt(Render());
  const std::vector<Json> skipped = AllArt(Render({{"randomCreate", "1"}}));
  ASSERT_LT(skipped.size(), full.size() - 10);
  ASSERT_GT(skipped.size(), 12u);
  // Every path that was made lies where the same path of the full grid lies.
  for (const Json& path : skipped) {
    const Point a = Anchor(path, 0);
    const Point b = Anchor(path, 1);
    bool found = false;
    for (const Json& candidate : full) {
      const Point ca = Anchor(candidate, 0);
      const Point cb = Anchor(candidate, 1);
      found = found || (std::abs(ca.x - a.x) < 1e-4 && std::abs(ca.y - a.y) < 1e-4 &&
                        std::abs(cb.x - b.x) < 1e-4 && std::abs(cb.y - b.y) < 1e-4);
    }
    EXPECT_TRUE(found) << path.dump();
  }
  // Markers are never skipped.
  EXPECT_POINT_NEAR(Anchor(skipped.back(), 0), 250, 298, 1e-5);
}

TEST_F(GridGeometryTest, GuidesReplacePathsButNotMarkers) {
  const std::vector<Json> art = AllArt(Render({{"guidesInsteadOfPaths", "1"}, {"vpAsGuide", "0"}}));
  for (size_t i = 0; i < art.size(); ++i) {
    EXPECT_EQ(art[i]["guide"], i < art.size() - 2) << i;
  }
  for (const Json& marker : AllArt(Render({{"gridType", "1"}, {"vpAsGuide", "0"}}))) {
    EXPECT_FALSE(marker["guide"]);
  }
}

TEST_F(GridGeometryTest, StrokeWidthsScaleAndVaryAtRandom) {
  std::vector<Json> art = AllArt(Render({{"scaleLineWidth", "1"}, {"lineWidth", "2"}}));
  for (int i = 0; i < 19; ++i) {
    EXPECT_NEAR(art[i]["stroke"]["width"].get<double>(), 2 * Power(0.85f, i), 1e-4) << i;
  }
  EXPECT_EQ(art[19]["stroke"]["width"], 2.0); // lines are not scaled

  art = AllArt(Render({{"randomWidth", "1"}, {"lineWidth", "4"}}));
  double smallest = 4;
  for (size_t i = 0; i + 2 < art.size(); ++i) {
    const double w = art[i]["stroke"]["width"];
    EXPECT_GE(w, 0);
    EXPECT_LT(w, 4);
    smallest = std::min(smallest, w);
  }
  EXPECT_LT(smallest, 2);

  art = AllArt(Render(
      {{"randomWidth", "1"}, {"scaleLineWidth", "1"}, {"lineWidth", "4"}, {"convergence", "50"}}));
  EXPECT_LT(art[3]["stroke"]["width"].get<double>(), 4 * 0.125 + 1e-6);
}

TEST_F(GridGeometryTest, OpacitiesComeFromTheRecordOrAtRandom) {
  std::vector<Json> art = AllArt(Render({{"opacity1", "40"}, {"opacity2", "70"}}));
  EXPECT_NEAR(art[0]["opacity"].get<double>(), 0.7, 1e-6);
  EXPECT_NEAR(art[19]["opacity"].get<double>(), 0.4, 1e-6);
  EXPECT_NEAR(art.back()["opacity"].get<double>(), 0.4, 1e-6);

  art = AllArt(Render({{"randomOpacity", "1"}}));
  int below = 0;
  for (size_t i = 0; i + 2 < art.size(); ++i) {
    below += art[i]["opacity"].get<double>() < 1 ? 1 : 0;
  }
  EXPECT_EQ(below, static_cast<int>(art.size()) - 2);
}

TEST_F(GridGeometryTest, TemplateLayerHoldsTheGrid) {
  const Json document = Render({{"templateLayer", "1"}});
  ASSERT_EQ(document["layers"].size(), 2u);
  EXPECT_FALSE(document["layers"][0]["template"]);
  EXPECT_TRUE(document["layers"][0]["art"].empty());
  EXPECT_TRUE(document["layers"][1]["template"]);
  EXPECT_EQ(document["layers"][1]["art"].size(), 65u);
}

TEST_F(GridGeometryTest, SameSeedSameGrid) {
  const Settings random = {{"randomCreate", "1"},
                           {"randomInOut", "1"},
                           {"inAmount", "20"},
                           {"randomWidth", "1"},
                           {"randomOpacity", "1"}};
  EXPECT_EQ(Render(random), Render(random));
}

} // namespace
} // namespace quorvane::test
