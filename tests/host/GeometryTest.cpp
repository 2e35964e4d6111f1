// Bounds, rectangles, transforms and document views.
#include "document/Bezier.h"
#include "document/DocumentView.h"
#include "document/Matrix.h"
#include "document/PathArt.h"
#include "hostapi/suites/TransformArtSuite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace quorvane::host {
namespace {

// These segments carry a corner flag of 0.
HostPathSegment segment(HostRealPoint p, HostRealPoint in, HostRealPoint out) {
  return {p, in, out, 0};
}

TEST(GeometryTest, BoundsFollowTheCurvesNotTheirHandles) {
  // An arch from (0, 0) to (100, 0) whose handles reach y = 100; the curve peaks at 75.
  std::vector<HostPathSegment> arch = {segment({0, 0}, {0, 0}, {0, 100}),
                                       segment({100, 0}, {100, 100}, {100, 0})};
  // The y controls are 0, 100, 100 and 0, so the peak at t = 0.5 is 0.375 × 100 + 0.375 × 100 =
  // 75.
  HostRealRect b = pathBounds(arch, false);
  EXPECT_FLOAT_EQ(b.left, 0);
  EXPECT_FLOAT_EQ(b.right, 100);
  EXPECT_FLOAT_EQ(b.top, 75);
  EXPECT_FLOAT_EQ(b.bottom, 0);

  // Closing the path adds the curve from the last anchor back to the first: here a dip to -75.
  arch[1].out = {100, -100};
  arch[0].in = {0, -100};
  // An open path ignores the closing span. The closed path adds a curve from (100,0) through the
  // handles (100,−100) and (0,−100), whose low point mirrors the arch at −75.
  EXPECT_FLOAT_EQ(pathBounds(arch, false).bottom, 0);
  b = pathBounds(arch, true);
  EXPECT_FLOAT_EQ(b.bottom, -75);
  EXPECT_FLOAT_EQ(b.top, 75);

  // An S-curve's extremes lie inside the x range of its anchors.
  const std::vector<HostPathSegment> s = {segment({0, 0}, {0, 0}, {100, 0}),
                                          segment({0, 10}, {-100, 10}, {0, 10})};
  b = pathBounds(s, false);
  // The x controls are 0, 100, −100 and 0, which gives x(t) = 300·t(1−t)(1−2t). Its extremes are
  // ±100/(2√3) ≈ ±28.8675, inside the handle range of ±100.
  EXPECT_NEAR(b.right, 28.8675, 1e-3);
  EXPECT_NEAR(b.left, -28.8675, 1e-3);
}

TEST(GeometryTest, BoundsOfEmptyAndSinglePointPaths) {
  // An empty path yields an all-zero rectangle.
  const HostRealRect empty = pathBounds({}, true);
  EXPECT_EQ(empty.left, 0);
  EXPECT_EQ(empty.top, 0);
  EXPECT_EQ(empty.right, 0);
  EXPECT_EQ(empty.bottom, 0);
  const std::vector<HostPathSegment> one = {segment({3, 4}, {-50, -50}, {50, 50})};
  // With only one anchor there is no span, so its far-flung handles are ignored and the bounds
  // collapse onto the anchor (3, 4).
  const HostRealRect point = pathBounds(one, true);
  EXPECT_EQ(point.left, 3);
  EXPECT_EQ(point.right, 3);
  EXPECT_EQ(point.top, 4);
  EXPECT_EQ(point.bottom, 4);
}

TEST(GeometryTest, RectangleSegmentsComeInTheDocumentedOrder) {
  struct Case {
    bool reversed;
    HostRealPoint corners[4];
  };
  // top 20, left 1, bottom 5, right 9; top and bottom are used as given.
  const Case cases[] = {{false, {{1, 20}, {1, 5}, {9, 5}, {9, 20}}},
                        {true, {{1, 20}, {9, 20}, {9, 5}, {1, 5}}}};
  for (const Case& c : cases) {
    // The arguments are top, left, bottom and right. The normal order is top-left, bottom-left,
    // bottom-right, top-right; reversed goes top-left, top-right, bottom-right, bottom-left.
    const std::vector<HostPathSegment> s = rectangleSegments(20, 1, 5, 9, c.reversed);
    ASSERT_EQ(s.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << "reversed " << c.reversed << " segment " << i);
      EXPECT_EQ(s[i].p.h, c.corners[i].h);
      EXPECT_EQ(s[i].p.v, c.corners[i].v);
      // The in handle's h and the out handle's v equal the anchor, which is enough to show the
      // handles are not offset from the corner.
      EXPECT_EQ(s[i].in.h, s[i].p.h);
      EXPECT_EQ(s[i].out.v, s[i].p.v);
      EXPECT_TRUE(s[i].corner);
    }
  }
}

TEST(GeometryTest, ConcatenatedOperationsApplyAfterWhatTheMatrixDoes) {
  // translate(-P), rotate 90° counter-clockwise, translate(+P): a quarter turn about P.
  const HostRealPoint pivot = {300, 200};
  HostRealMatrix m = translationMatrix(-pivot.h, -pivot.v);
  concatRotate(m, std::numbers::pi_v<float> / 2);
  concatTranslate(m, pivot.h, pivot.v);
  // Trace: (310,200) minus the pivot is (10,0). A quarter turn gives (0,10), and adding the pivot
  // back gives (300,210).
  const HostRealPoint turned = transformPoint(m, {310, 200});
  EXPECT_NEAR(turned.h, 300, 1e-4);
  EXPECT_NEAR(turned.v, 210, 1e-4);
  const HostRealPoint still = transformPoint(m, pivot);
  EXPECT_NEAR(still.h, pivot.h, 1e-4);
  EXPECT_NEAR(still.v, pivot.v, 1e-4);

  // A scale after a translation scales the translation too.
  HostRealMatrix s = translationMatrix(10, 5);
  concatScale(s, 2, 3);
  // Trace: (1,1) translated is (11,6), then scaled by (2,3) it becomes (22,18).
  const HostRealPoint scaled = transformPoint(s, {1, 1});
  EXPECT_FLOAT_EQ(scaled.h, 22);
  EXPECT_FLOAT_EQ(scaled.v, 18);
}

TEST(GeometryTest, TransformMovesHandlesAndScalesTheWidthOnlyWhenAsked) {
  PathArt path;
  path.segments = {segment({1, 1}, {0, 1}, {2, 1})};
  path.style.strokeWidth = 2;
  HostRealMatrix m = translationMatrix(0, 0);
  concatScale(m, 3, 3);
  // Scaling by 3 sends the anchor (1,1) to (3,3) and the handles to h = 0 and 6. With only
  // kHostTransformObjects set, the width passed in is not applied.
  transformPath(path, m, 0.5f, kHostTransformObjects);
  EXPECT_EQ(path.segments[0].in.h, 0);
  EXPECT_EQ(path.segments[0].out.h, 6);
  EXPECT_EQ(path.segments[0].p.v, 3);
  EXPECT_EQ(path.style.strokeWidth, 2);
  // With only the stroke-width flag, the points stay put and the width becomes 2 × 0.5 = 1; the
  // negative factor gives the same result as its magnitude.
  transformPath(path, m, -0.5f, kHostTransformStrokeWidth);
  EXPECT_EQ(path.segments[0].p.h, 3); // points stay where they were
  EXPECT_EQ(path.style.strokeWidth, 1);
}

TEST(GeometryTest, ViewAndArtworkPointsConvertBothWays) {
  // At zoom 1, artwork h = centre.h + (x − 512) and v = centre.v − (y − 384). So the view corner
  // (0,0) maps to (306 − 512, 396 + 384).
  DocumentView view(1024, 768, {306, 396});
  // The view's centre shows the centre point; y grows downwards in the view.
  HostRealPoint centre = view.toArtwork({512, 384});
  EXPECT_FLOAT_EQ(centre.h, 306);
  EXPECT_FLOAT_EQ(centre.v, 396);
  HostRealPoint corner = view.toArtwork({0, 0});
  EXPECT_FLOAT_EQ(corner.h, 306 - 512);
  EXPECT_FLOAT_EQ(corner.v, 396 + 384);

  for (float zoom : {0.5f, 1.0f, 2.5f, 8.0f}) {
    view.setZoom(zoom);
    view.setCenter({-40.5f, 1000});
    for (HostPoint p : {HostPoint{0, 0}, HostPoint{1023, 767}, HostPoint{17, 500}}) {
      // At each zoom tested, whole-pixel points survive a round trip through artwork coordinates
      // exactly.
      const HostPoint back = view.toView(view.toArtwork(p));
      EXPECT_EQ(back.h, p.h) << "zoom " << zoom;
      EXPECT_EQ(back.v, p.v) << "zoom " << zoom;
    }
  }
  view.setZoom(1);
  // The view point is (512 + 0.6, 384 + 0.4) = (512.6, 384.4), which rounds to the nearest pixel,
  // (513, 384).
  const HostPoint rounded = view.toView({-40.5f + 0.6f, 1000 - 0.4f});
  EXPECT_EQ(rounded.h, 513);
  EXPECT_EQ(rounded.v, 384);
}

TEST(GeometryTest, ZoomIsClampedToTheHostsRangeAndRefusesWhatIsNoFactor) {
  DocumentView view(100, 100, {0, 0});
  // Factors outside the range are clamped and still accepted. Zero, negative, NaN and infinite
  // factors are refused, setZoom returns false, and the previous zoom of 2 stays.
  EXPECT_TRUE(view.setZoom(1000));
  EXPECT_EQ(view.zoom(), DocumentView::kMaxZoom);
  EXPECT_TRUE(view.setZoom(0.0001f));
  EXPECT_EQ(view.zoom(), DocumentView::kMinZoom);
  EXPECT_TRUE(view.setZoom(2));
  for (float bad : {0.0f, -0.0f, -1.0f, std::nanf(""), INFINITY, -INFINITY}) {
    EXPECT_FALSE(view.setZoom(bad)) << bad;
    EXPECT_EQ(view.zoom(), 2.0f) << bad;
  }
}

} // namespace
} // namespace quorvane::host
