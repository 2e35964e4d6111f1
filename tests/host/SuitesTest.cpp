// Suite functions called the way a plug-in calls them, through the tables the host hands out.
#include "hostapi/suites/ADMBasicSuite.h"
#include "hostapi/suites/ArtSuite.h"
#include "hostapi/suites/BlendStyleSuite.h"
#include "hostapi/suites/ContextSuite.h"
#include "hostapi/suites/DocumentViewSuite.h"
#include "hostapi/suites/LayerSuite.h"
#include "hostapi/suites/MenuSuite.h"
#include "hostapi/suites/PathStyleSuite.h"
#include "hostapi/suites/PathSuite.h"
#include "hostapi/suites/RandomSuite.h"
#include "hostapi/suites/RealMathSuite.h"
#include "hostapi/suites/ShapeConstructionSuite.h"
#include "hostapi/suites/TransformArtSuite.h"
#include "hostapi/suites/UndoSuite.h"
#include "hostapi/suites/UnicodeStringSuite.h"
#include "plugins/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quorvane::host {
namespace {

class SuitesTest : public ::testing::Test {
protected:
  // Each test starts its own Host with seed 42 and alerts recorded but not printed.
  void SetUp() override {
    HostOptions options;
    options.pluginsDir = QV_TEST_PLUGIN_DIR;
    options.seed = 42;
    options.printAlerts = false;
    host_ = std::make_unique<Host>(options);
    host_->start();
  }

  // Each call acquires the table by name and version and is not released, so it adds to that
  // suite's acquisition count.
  template <class Suite> const Suite& suite(const char* name, int32_t version) {
    const void* table = nullptr;
    EXPECT_EQ(host_->suites().acquire(name, version, &table), kHostNoErr) << name;
    return *static_cast<const Suite*>(table);
  }

  // Plug-in reference 0 is the one whose resources supply string list 16050 below.
  HostPluginRef self() const { return Host::pluginRef(0); }

  std::unique_ptr<Host> host_;
};

TEST_F(SuitesTest, AcquisitionsAreCountedPerSuite) {
  SuiteRegistry& suites = host_->suites();
  // table starts pointing at itself so that a failed acquire can be seen to null it.
  const void* table = &table;
  // A suite name at a version the registry does not hold fails the same way as an unknown name.
  EXPECT_EQ(suites.acquire("AI Art Suite", 13, &table), kHostSuiteNotFoundErr);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(suites.acquire("No Such Suite", 1, &table), kHostSuiteNotFoundErr);
  // A release with nothing outstanding is refused, and so is the third release after two acquires.
  EXPECT_EQ(suites.release(kHostRandomSuite, kHostRandomSuiteVersion), kHostBadParameterErr);
  const uint32_t before = suites.acquisitions(kHostRandomSuite, kHostRandomSuiteVersion);
  ASSERT_EQ(suites.acquire(kHostRandomSuite, kHostRandomSuiteVersion, &table), kHostNoErr);
  ASSERT_EQ(suites.acquire(kHostRandomSuite, kHostRandomSuiteVersion, &table), kHostNoErr);
  EXPECT_EQ(suites.acquisitions(kHostRandomSuite, kHostRandomSuiteVersion), before + 2);
  EXPECT_EQ(suites.release(kHostRandomSuite, kHostRandomSuiteVersion), kHostNoErr);
  EXPECT_EQ(suites.release(kHostRandomSuite, kHostRandomSuiteVersion), kHostNoErr);
  EXPECT_EQ(suites.release(kHostRandomSuite, kHostRandomSuiteVersion), kHostBadParameterErr);
}

TEST_F(SuitesTest, ArtTakenBackByUndoIsUnknownToEverySuite) {
  const auto& art = suite<HostArtSuite>(kHostArtSuite, kHostArtSuiteVersion);
  const auto& path = suite<HostPathSuite>(kHostPathSuite, kHostPathSuiteVersion);
  const auto& undo = suite<HostUndoSuite>(kHostUndoSuite, kHostUndoSuiteVersion);
  // Outside a message there are no changes to take back, so UndoChanges refuses.
  EXPECT_EQ(undo.UndoChanges(), kHostCantErr); // only a message has changes to take back

  host_->document().beginMessage();
  HostArtHandle gone = nullptr;
  // The art made inside the message is removed by UndoChanges, and its handle becomes unknown.
  ASSERT_EQ(art.NewArt(kHostPathArt, kHostPlaceAboveAll, nullptr, &gone), kHostNoErr);
  ASSERT_EQ(undo.UndoChanges(), kHostNoErr);
  HostArtHandle fresh = nullptr;
  ASSERT_EQ(art.NewArt(kHostPathArt, kHostPlaceAboveAll, nullptr, &fresh), kHostNoErr);
  int32_t count = -1;
  HostRealRect bounds{};
  HostArtHandle copy = nullptr;
  // Although new art was made after the undo, the old handle is refused by the path and art suites
  // alike, while the new one works.
  EXPECT_EQ(path.GetPathSegmentCount(gone, &count), kHostBadArtErr);
  EXPECT_EQ(path.SetPathClosed(gone, 1), kHostBadArtErr);
  EXPECT_EQ(art.GetArtBounds(gone, &bounds), kHostBadArtErr);
  EXPECT_EQ(art.DuplicateArt(gone, kHostPlaceAboveAll, nullptr, &copy), kHostBadArtErr);
  EXPECT_EQ(path.GetPathSegmentCount(fresh, &count), kHostNoErr);
  // A new path art has no segments.
  EXPECT_EQ(count, 0);
  host_->document().endMessage();

  // Art type 3 and placement 1 are refused, outside any message as well.
  EXPECT_EQ(art.NewArt(3, kHostPlaceAboveAll, nullptr, &copy), kHostBadParameterErr);
  EXPECT_EQ(art.NewArt(kHostPathArt, 1, nullptr, &copy), kHostBadParameterErr);
}

TEST_F(SuitesTest, SegmentsAreReadAndWrittenWithinThePath) {
  const auto& art = suite<HostArtSuite>(kHostArtSuite, kHostArtSuiteVersion);
  const auto& path = suite<HostPathSuite>(kHostPathSuite, kHostPathSuiteVersion);
  HostArtHandle a = nullptr;
  ASSERT_EQ(art.NewArt(kHostPathArt, kHostPlaceAboveAll, nullptr, &a), kHostNoErr);
  HostPathSegment s[3] = {};
  // The segments' h values are 0, 1 and 2, so the index of the source segment can be read back
  // later.
  for (int i = 0; i < 3; ++i)
    s[i].p = {static_cast<float>(i), 0};

  struct Case {
    bool write;
    int32_t first, count;
    HostErr expected;
  };
  // A write may start anywhere from 0 up to the current length and extends the path. Starting at 1
  // on an empty path fails, 0+2 makes length 2, and 2+1 appends to make 3. A read must lie wholly
  // inside: 1+2 fits in 3, but 2+2 does not.
  const Case cases[] = {
      {true, 1, 1, kHostIndexErr}, // beyond the end of an empty path
      {true, 0, 2, kHostNoErr},    // lengthens to 2
      {true, 2, 1, kHostNoErr},    // appending at the end lengthens to 3
      {true, -1, 1, kHostIndexErr},  {false, 1, 2, kHostNoErr},
      {false, 2, 2, kHostIndexErr}, // not all there
      {false, 0, -1, kHostIndexErr},
  };
  for (const Case& c : cases) {
    const HostErr result = c.write ? path.SetPathSegments(a, c.first, c.count, s)
                                   : path.GetPathSegments(a, c.first, c.count, s);
    EXPECT_EQ(result, c.expected) << (c.write ? "write " : "read ") << c.first << "+" << c.count;
  }
  int32_t count = 0;
  ASSERT_EQ(path.GetPathSegmentCount(a, &count), kHostNoErr);
  EXPECT_EQ(count, 3);
  // The append at index 2 was written from s[0], whose h is 0.
  EXPECT_EQ(host_->document().findArt(a)->segments[2].p.h, 0.0f); // written from s[0]
}

// A coordinate that is not a finite number never reaches the document, whether it is written,
// given to the rectangle or made by a transform.
TEST_F(SuitesTest, GeometryThatIsNotFiniteIsRefusedAndChangesNothing) {
  const auto& shapes = suite<HostShapeConstructionSuite>(kHostShapeConstructionSuite,
                                                         kHostShapeConstructionSuiteVersion);
  const auto& path = suite<HostPathSuite>(kHostPathSuite, kHostPathSuiteVersion);
  const auto& transform =
      suite<HostTransformArtSuite>(kHostTransformArtSuite, kHostTransformArtSuiteVersion);
  HostArtHandle a = nullptr;
  // An infinite corner is refused and no art is made. 1e20 is finite and accepted.
  EXPECT_EQ(shapes.NewRect(INFINITY, 0, 0, 10, 0, &a), kHostBadParameterErr);
  EXPECT_EQ(a, nullptr);
  ASSERT_EQ(shapes.NewRect(1e20f, 0, 0, 10, 0, &a), kHostNoErr);
  const std::vector<HostPathSegment> before = host_->document().findArt(a)->segments;

  HostPathSegment nan = before[0];
  nan.out.v = std::nanf("");
  EXPECT_EQ(path.SetPathSegments(a, 0, 1, &nan), kHostBadParameterErr);
  // Scaling the 1e20 coordinate by 1e30 would exceed the float range, so the whole transform is
  // refused.
  const HostRealMatrix huge = {1e30f, 0, 0, 1e30f, 0, 0}; // finite, but 1e20 × 1e30 is not
  EXPECT_EQ(transform.TransformArt(a, &huge, 1, kHostTransformObjects), kHostBadParameterErr);
  // With kHostTransformStrokeWidth the stroke width becomes 1e30. Applying the same scale again
  // would overflow and is refused, so 1e30 remains.
  EXPECT_EQ(transform.TransformArt(a, &huge, 1e30f, kHostTransformStrokeWidth), kHostNoErr);
  EXPECT_EQ(transform.TransformArt(a, &huge, 1e30f, kHostTransformStrokeWidth),
            kHostBadParameterErr); // 1e30 × 1e30
  const PathArt& after = *host_->document().findArt(a);
  ASSERT_EQ(after.segments.size(), before.size());
  // The refused calls left every point and control point as it was.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after.segments[i].p.v, before[i].p.v);
    EXPECT_EQ(after.segments[i].out.v, before[i].out.v);
  }
  EXPECT_FLOAT_EQ(after.style.strokeWidth, 1e30f);
}

TEST_F(SuitesTest, StylesAndOpacityAreCheckedBeforeTheyAreKept) {
  const auto& art = suite<HostArtSuite>(kHostArtSuite, kHostArtSuiteVersion);
  const auto& style = suite<HostPathStyleSuite>(kHostPathStyleSuite, kHostPathStyleSuiteVersion);
  const auto& blend = suite<HostBlendStyleSuite>(kHostBlendStyleSuite, kHostBlendStyleSuiteVersion);
  HostArtHandle a = nullptr;
  ASSERT_EQ(art.NewArt(kHostPathArt, kHostPlaceAboveAll, nullptr, &a), kHostNoErr);
  HostPathStyle s{};
  ASSERT_EQ(style.GetPathStyle(a, &s), kHostNoErr);

  HostPathStyle bad = s;
  // Each bad style is tried alone on a copy of the good one: colour kind 2, a negative width and a
  // NaN component are each refused.
  bad.fillColor.kind = 2;
  EXPECT_EQ(style.SetPathStyle(a, &bad), kHostBadParameterErr);
  bad = s;
  bad.strokeWidth = -1;
  EXPECT_EQ(style.SetPathStyle(a, &bad), kHostBadParameterErr);
  bad = s;
  bad.strokeColor.c[2] = std::nanf("");
  EXPECT_EQ(style.SetPathStyle(a, &bad), kHostBadParameterErr);
  s.fillColor.c[1] = 1.5f; // components are kept as given
  ASSERT_EQ(style.SetPathStyle(a, &s), kHostNoErr);
  EXPECT_EQ(host_->document().findArt(a)->style.fillColor.c[1], 1.5f);

  // Opacity is clamped to the range 0 to 1, but NaN is refused. A null art fails on set and reads
  // as 1 on get.
  EXPECT_EQ(blend.SetOpacity(a, 2.0f), kHostNoErr);
  EXPECT_EQ(blend.GetOpacity(a), 1.0f);
  EXPECT_EQ(blend.SetOpacity(a, -0.5f), kHostNoErr);
  EXPECT_EQ(blend.GetOpacity(a), 0.0f);
  EXPECT_EQ(blend.SetOpacity(a, std::nanf("")), kHostBadParameterErr);
  EXPECT_EQ(blend.SetOpacity(nullptr, 0.5f), kHostBadArtErr);
  EXPECT_EQ(blend.GetOpacity(nullptr), 1.0f);
}

TEST_F(SuitesTest, RealMathFollowsItsDeclaredFormulas) {
  const auto& math = suite<HostRealMathSuite>(kHostRealMathSuite, kHostRealMathSuiteVersion);
  const HostRealPoint a = {10, 20};
  const HostRealPoint b = {-10, 0};
  HostRealPoint r{};
  for (float t : {0.0f, 0.25f, 1.0f, -1.0f}) {
    // t = 0 gives b, t = 1 gives a, and t = -1 extrapolates past b to (-30, -20).
    math.PointInterpolate(&a, &b, t, &r); // b + t·(a − b)
    EXPECT_FLOAT_EQ(r.h, -10 + t * 20) << t;
    EXPECT_FLOAT_EQ(r.v, 0 + t * 20) << t;
  }
  // Division by zero and the root of a negative number both give 0 rather than infinity or NaN.
  EXPECT_EQ(math.RealDivide(1, 0), 0.0f);
  EXPECT_EQ(math.RealDivide(1, 4), 0.25f);
  EXPECT_EQ(math.RealSqrt(-4), 0.0f);
  EXPECT_EQ(math.DegreeToRadian(0), 0.0f);
  EXPECT_FLOAT_EQ(math.RadianToDegree(math.DegreeToRadian(30)), 30);
  const HostRealPoint origin = {0, 0};
  const HostRealPoint left = {-1, -0.0f};
  // With y = -0.0, atan2 would give -pi, but PointAngle gives pi.
  EXPECT_FLOAT_EQ(math.PointAngle(&origin, &left), std::numbers::pi_v<float>); // never -pi
  EXPECT_FLOAT_EQ(math.PointAngle(&origin, &a), std::atan2(20.0f, 10.0f));

  // The rotation pivot of the grid: translate(-P), rotate, translate(+P).
  HostRealMatrix m{};
  math.MatrixSetTranslate(&m, -300, -300);
  math.MatrixConcatRotate(&m, math.DegreeToRadian(90));
  math.MatrixConcatTranslate(&m, 300, 300);
  // (400, 300) moves to (100, 0), turns 90 degrees to (0, 100), and moves back to (300, 400).
  EXPECT_NEAR(m.a * 400 + m.c * 300 + m.tx, 300, 1e-3);
  EXPECT_NEAR(m.b * 400 + m.d * 300 + m.ty, 400, 1e-3);
}

TEST_F(SuitesTest, RandomNumbersRepeatForASeed) {
  const auto& random = suite<HostRandomSuite>(kHostRandomSuite, kHostRandomSuiteVersion);
  // Reseeding with 7 must replay the same 1000 values, each in [0, 1).
  random.SetRndSeed(7);
  std::vector<float> first;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(random.FloatRnd());
    ASSERT_GE(first.back(), 0.0f);
    ASSERT_LT(first.back(), 1.0f);
  }
  random.SetRndSeed(7);
  for (float expected : first)
    ASSERT_EQ(random.FloatRnd(), expected);
  // Roughly uniform: a loose check that catches a stuck or badly scaled generator.
  float sum = 0;
  for (float v : first)
    sum += v;
  // The mean of 1000 uniform values lies near 0.5. A band of 0.05 catches a stuck or mis-scaled
  // generator.
  EXPECT_NEAR(sum / 1000, 0.5f, 0.05f);
}

TEST_F(SuitesTest, StringListsAlertsAndTextsReachThePlugIn) {
  const auto& adm = suite<HostADMBasicSuite10>(kHostADMBasicSuite, kHostADMBasicSuiteVersion10);
  char buffer[8];
  // The 8-byte buffer holds 7 characters plus the terminator, so entry 2 is cut to "Test Fi".
  adm.GetIndexString(self(), 16050, 2, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Test Fi"); // cut to the buffer
  // An index past the list and an unknown list id both leave an empty string.
  adm.GetIndexString(self(), 16050, 3, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  adm.GetIndexString(self(), 1, 1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  // The alert is recorded with its kind and its text unchanged, newline included, because printing
  // is off.
  adm.ErrorAlert("broken\nthing");
  EXPECT_EQ(host_->alerts().back().kind, Alert::Kind::Error);
  EXPECT_EQ(host_->alerts().back().text, "broken\nthing");

  const auto& unicode =
      suite<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  int32_t length = -1;
  // "a" plus the two bytes of é plus the terminator would need 4 bytes, so with 3 the whole
  // character is dropped and the length is 1.
  EXPECT_EQ(unicode.ToPlatform("a\xc3\xa9", buffer, 3, &length), kHostNoErr);
  EXPECT_STREQ(buffer, "a"); // the two-byte character does not fit and is not split
  EXPECT_EQ(length, 1);
  // A lone lead byte is not valid UTF-8, and a zero-size buffer cannot hold even the terminator.
  EXPECT_EQ(unicode.ToPlatform("\xc3", buffer, 8, &length), kHostBadParameterErr);
  EXPECT_EQ(unicode.ToPlatform("ok", buffer, 0, &length), kHostBadParameterErr);
}

TEST_F(SuitesTest, LayersViewsMenusAndContexts) {
  const auto& layers = suite<HostLayerSuite>(kHostLayerSuite, kHostLayerSuiteVersion);
  HostLayerHandle layer = nullptr;
  // The new layer becomes current and sits at index 1 above the starting layer. With two layers,
  // index 2 is out of range.
  ASSERT_EQ(layers.InsertLayer(nullptr, kHostPlaceAboveAll, &layer), kHostNoErr);
  HostLayerHandle current = nullptr;
  ASSERT_EQ(layers.GetCurrentLayer(&current), kHostNoErr);
  EXPECT_EQ(current, layer);
  EXPECT_EQ(layers.SetLayerIsTemplate(layer, 1), kHostNoErr);
  EXPECT_TRUE(host_->document().layerAt(1).isTemplate);
  EXPECT_EQ(layers.SetLayerIsTemplate(nullptr, 1), kHostBadLayerErr);
  EXPECT_EQ(layers.GetNthLayer(2, &current), kHostIndexErr);

  const auto& views =
      suite<HostDocumentViewSuite>(kHostDocumentViewSuite, kHostDocumentViewSuiteVersion);
  HostDocumentViewHandle view = nullptr;
  // The document has one view, whose centre (306, 396) is half of a 612 × 792 page.
  EXPECT_EQ(views.GetNthDocumentView(1, &view), kHostIndexErr);
  ASSERT_EQ(views.GetNthDocumentView(0, &view), kHostNoErr);
  HostRealPoint centre{};
  ASSERT_EQ(views.GetDocumentViewCenter(view, &centre), kHostNoErr);
  EXPECT_EQ(centre.h, 306);
  EXPECT_EQ(centre.v, 396);
  EXPECT_EQ(views.SetDocumentViewZoom(view, std::nanf("")), kHostBadParameterErr);
  EXPECT_EQ(views.SetDocumentViewZoom(view, 0), kHostBadParameterErr);
  EXPECT_EQ(views.SetDocumentViewZoom(view, -2), kHostBadParameterErr);
  // A zoom of 500 is accepted but clamped to 64. NaN, zero and negative zooms are refused.
  EXPECT_EQ(views.SetDocumentViewZoom(view, 500), kHostNoErr);
  HostReal zoom = 0;
  ASSERT_EQ(views.GetDocumentViewZoom(view, &zoom), kHostNoErr);
  EXPECT_EQ(zoom, 64);

  const auto& menus = suite<HostMenuSuite>(kHostMenuSuite, kHostMenuSuiteVersion);
  HostMenuItemHandle item = nullptr;
  // The group must exist, and a menu item name may be used only once.
  EXPECT_EQ(menus.AddMenuItem(self(), "x", "No Such Group", "X", 0, &item), kHostBadParameterErr);
  ASSERT_EQ(menus.AddMenuItem(self(), "x", kHostAboutMenuGroup, "X", 0, &item), kHostNoErr);
  HostMenuItemHandle again = nullptr;
  EXPECT_EQ(menus.AddMenuItem(self(), "x", kHostAboutMenuGroup, "X", 0, &again),
            kHostBadParameterErr); // the name is taken
  HostMenuGroupHandle group = nullptr;
  ASSERT_EQ(menus.AddMenuGroupAsSubMenu("Sub", 0, item, &group), kHostNoErr);
  HostMenuGroupHandle twin = nullptr;
  // A second submenu named "Sub" on the same item is refused.
  EXPECT_EQ(menus.AddMenuGroupAsSubMenu("Sub", 0, item, &twin), kHostBadParameterErr);
  const char* name = nullptr;
  ASSERT_EQ(menus.GetMenuGroupName(group, &name), kHostNoErr);
  EXPECT_STREQ(name, "Sub");

  const auto& contexts = suite<HostContextSuite>(kHostContextSuite, kHostContextSuiteVersion);
  HostAppContextHandle outer = nullptr;
  HostAppContextHandle inner = nullptr;
  // Contexts pop in reverse order of pushing: the outer one cannot be popped while the inner one
  // is still pushed.
  ASSERT_EQ(contexts.PushAppContext(self(), &outer), kHostNoErr);
  ASSERT_EQ(contexts.PushAppContext(self(), &inner), kHostNoErr);
  EXPECT_EQ(contexts.PopAppContext(outer), kHostBadParameterErr);
  EXPECT_EQ(contexts.PopAppContext(inner), kHostNoErr);
  EXPECT_EQ(contexts.PopAppContext(outer), kHostNoErr);
}

} // namespace
} // namespace quorvane::host
