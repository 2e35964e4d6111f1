// Colour runs over a family of paths, read back from the document: the end colours of every
// mode for every colour kind, alternations, random modes, swatches and their fallbacks.
#include <string>

#include "PluginHarness.h"
#include "plugins/Host.h"

namespace quorvane::test {
namespace {

using Components = std::vector<double>;

struct Kind {
  const char* name;
  host::ColorModel model;
  HostColor start;
};

const Kind kGrey{"grey", host::ColorModel::Gray, {kHostGrayColor, {0.4f, 0, 0, 0}}};
const Kind kFour{"four-colour", host::ColorModel::Cmyk, {kHostFourColor, {0.2f, 0.4f, 0.6f, 0.8f}}};
const Kind kThree{"three-colour", host::ColorModel::Rgb, {kHostThreeColor, {0.2f, 0.4f, 0.6f, 0}}};

enum class Attribute { Fill, Stroke };

class ColorModesTest : public PluginHarness {
protected:
  // Eleven frames (n = 10) and nothing else, every path starting with `start` for fill and
  // stroke, the family's mode set for one attribute (the swatch modes use swatch 3, "Black").
  std::vector<Json> Frames(const HostColor& start, host::ColorModel model, Attribute attribute,
                           int mode, Settings extra = {},
                           const std::function<void(host::Host&)>& more = {}) {
    const std::string prefix = attribute == Attribute::Fill ? "frameFill" : "frameStroke";
    Settings settings = {{"frames", "11"},
                         {"projectionLines", "0"},
                         {"projectionLines2", "0"},
                         {"showVanishingPoint", "0"},
                         {prefix + "Mode", std::to_string(mode)}};
    if (mode == 6 || mode == 11) {
      settings.push_back({prefix + "Param", "3"}); // "Black"
    }
    settings.insert(settings.end(), extra.begin(), extra.end());
    host::HostOptions options;
    options.colorModel = model;
    return AllArt(Render(
        settings,
        [&](host::Host& host) {
          HostPathStyle style = host.document().newArtStyle();
          style.fillColor = style.strokeColor = start;
          style.fillPaint = start.kind == kHostNoColor ? 0 : 1;
          style.strokePaint = style.fillPaint;
          host.document().setNewArtStyle(style);
          if (more) {
            more(host);
          }
        },
        options));
  }

  static const Json& Paint(const Json& art, Attribute attribute) {
    return art[attribute == Attribute::Fill ? "fill" : "stroke"];
  }

  static void ExpectComponents(const Json& paint, const Components& expected) {
    const Json& actual = paint["color"]["components"];
    ASSERT_EQ(actual.size(), expected.size()) << paint.dump();
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_NEAR(actual[k].get<double>(), expected[k], 1e-5) << "component " << k;
    }
  }

  static Components StartOf(const Kind& kind) {
    const int count = kind.start.kind == kHostFourColor    ? 4
                      : kind.start.kind == kHostThreeColor ? 3
                                                           : 1;
    Components c;
    for (int k = 0; k < count; ++k) {
      c.push_back(kind.start.c[k]);
    }
    return c;
  }
};

// Where each mode ends: at i = n for runs, on the first odd path for alternations.
struct EndCase {
  int mode;
  int index;
  Components grey, four, three;
};

const EndCase kEnds[] = {
    {1, 10, {0}, {0, 0, 0, 0}, {1, 1, 1}},                  // to white
    {2, 10, {1}, {1, 1, 1, 1}, {0, 0, 0}},                  // to black
    {5, 5, {0.2}, {0.1, 0.2, 0.3, 0.4}, {0.6, 0.7, 0.8}},   // to white / midpoint: half way there
    {5, 10, {0.6}, {0.3, 0.6, 0.9, 1}, {0, 0.1, 0.4}},      // ... then away from white, clamped
    {6, 10, {1}, {0, 0, 0, 1}, {0, 0, 0}},                  // to swatch 3, "Black"
    {7, 10, {0.2}, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3}},  // to half colour
    {8, 10, {0.6}, {0.8, 0.6, 0.4, 0.2}, {0.8, 0.6, 0.4}},  // to inverted
    {9, 1, {0}, {0, 0, 0, 0}, {1, 1, 1}},                   // alternate white
    {10, 1, {1}, {1, 1, 1, 1}, {0, 0, 0}},                  // alternate black
    {11, 1, {1}, {0, 0, 0, 1}, {0, 0, 0}},                  // alternate swatch
    {12, 1, {0.6}, {0.8, 0.6, 0.4, 0.2}, {0.8, 0.6, 0.4}},  // alternate inverted
    {13, 10, {0.7}, {0.6, 0.7, 0.8, 0.7}, {0.6, 0.7, 0.8}}, // half colour inverted
    {14, 10, {0.04}, {0.02, 0.04, 0.06, 0.08}, {0.02, 0.04, 0.06}}, // 10 % reduction
};

TEST_F(ColorModesTest, EveryModeReachesItsEndColourInEveryKindForFillAndStroke) {
  for (const Attribute attribute : {Attribute::Fill, Attribute::Stroke}) {
    for (const EndCase& c : kEnds) {
      for (const Kind* kind : {&kGrey, &kFour, &kThree}) {
        SCOPED_TRACE(std::string(attribute == Attribute::Fill ? "fill" : "stroke") + " mode " +
                     std::to_string(c.mode) + " " + kind->name);
        const std::vector<Json> frames = Frames(kind->start, kind->model, attribute, c.mode);
        ASSERT_EQ(frames.size(), 11u);
        const Components& expected = kind == &kGrey ? c.grey : kind == &kFour ? c.four : c.three;
        ExpectComponents(Paint(frames[c.index], attribute), expected);
        // The first path of a family keeps its colour, and so does every even one in
        // alternations.
        ExpectComponents(Paint(frames[0], attribute), StartOf(*kind));
        if (c.index == 1) {
          ExpectComponents(Paint(frames[2], attribute), StartOf(*kind));
        }
      }
    }
  }
}

TEST_F(ColorModesTest, OtherKindsChangeOnlyTheirPaintFlagExceptWithRandomSwatches) {
  const HostColor none{kHostNoColor, {0, 0, 0, 0}};
  for (int mode = 1; mode <= 14; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const std::vector<Json> frames = Frames(none, host::ColorModel::Cmyk, Attribute::Fill, mode);
    const Json& fill = frames[10]["fill"];
    if (mode == 4) {
      EXPECT_EQ(fill["color"]["kind"], kHostFourColor);
      EXPECT_TRUE(fill["paint"]);
    } else {
      EXPECT_EQ(fill["color"]["kind"], kHostNoColor);
      EXPECT_EQ(fill["paint"], mode == 6 || mode == 11 || mode == 12);
    }
  }
}

TEST_F(ColorModesTest, RandomColoursDrawNewComponentsAndScaleBlack) {
  const HostColor noBlack{kHostFourColor, {0.2f, 0.4f, 0.6f, 0}};
  const std::vector<Json> frames = Frames(noBlack, host::ColorModel::Cmyk, Attribute::Fill, 3);
  for (const Json& frame : frames) {
    const Json& c = frame["fill"]["color"]["components"];
    EXPECT_EQ(c[3], 0.0); // black is scaled, so 0 stays 0
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(c[k].get<double>(), 0.0);
      EXPECT_LT(c[k].get<double>(), 1.0);
    }
  }
  EXPECT_NE(frames[1]["fill"]["color"], frames[2]["fill"]["color"]);
  // Each four-colour path draws four reals, after the run's two.
  EXPECT_EQ(host_->calls()["AI Random Suite/FloatRnd"], 2u + 4 * 11);
}

TEST_F(ColorModesTest, FamiliesOfOneAndOfNone) {
  // n = 0: a single frame with its count at 0; not even the random modes act.
  std::vector<Json> frames =
      Frames(kFour.start, kFour.model, Attribute::Fill, 3, {{"frames", "1"}});
  ASSERT_EQ(frames.size(), 1u);
  ExpectComponents(frames[0]["fill"], StartOf(kFour));
  EXPECT_EQ(host_->calls()["AI Random Suite/FloatRnd"], 2u);

  // n = -1: one line per vanishing point in the two-point grid. Random colours act; to-swatch
  // only switches the paint on.
  const Settings oneLine = {{"gridType", "1"},         {"frames", "0"},
                            {"projectionLines2", "0"}, {"showVanishingPoint", "0"},
                            {"lineFillMode", "3"},     {"lineStrokeMode", "6"}};
  const std::vector<Json> lines = AllArt(Render(oneLine, [](host::Host& host) {
    HostPathStyle style = host.document().newArtStyle();
    style.strokePaint = 0;
    host.document().setNewArtStyle(style);
  }));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0]["fill"]["color"]["components"], Json({0, 0, 0, 0}));
  EXPECT_TRUE(lines[0]["stroke"]["paint"]);
  EXPECT_EQ(lines[0]["stroke"]["color"]["components"], Json({0, 0, 0, 1}));
}

TEST_F(ColorModesTest, AShortCountRunsPastItsEndAndStopsAtTheLimit) {
  const std::vector<Json> frames = Frames(kFour.start, kFour.model, Attribute::Stroke, 1,
                                          {{"frames", "19"}, {"frameStrokeCount", "5"}});
  ASSERT_EQ(frames.size(), 19u);
  ExpectComponents(frames[3]["stroke"], {0.2 * 0.4, 0.4 * 0.4, 0.6 * 0.4, 0.8 * 0.4});
  for (int i = 5; i < 19; ++i) {
    ExpectComponents(frames[i]["stroke"], {0, 0, 0, 0});
  }
}

// The swatch a position stands for: 0 and 1 move to 2 ("White"), above the count to the count.
TEST_F(ColorModesTest, SwatchPositionsAreClampedAndSkipTheFixedSwatches) {
  struct Case {
    const char* position;
    Components end;
  };
  const Case cases[] = {{"0", {0, 0, 0, 0}}, {"1", {0, 0, 0, 0}}, {"4", {0, 1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::vector<Json> frames =
        Frames(kFour.start, kFour.model, Attribute::Fill, 6, {{"frameFillParam", c.position}});
    ExpectComponents(frames[10]["fill"], c.end);
  }
  // Position 16 of 16 swatches is past the last one: the colour stays, the paint goes on.
  const std::vector<Json> beyond =
      Frames(kFour.start, kFour.model, Attribute::Fill, 6, {{"frameFillParam", "16"}},
             [](host::Host& host) { ASSERT_EQ(host.document().swatches().count(), 16u); });
  ExpectComponents(beyond[10]["fill"], StartOf(kFour));
}

TEST_F(ColorModesTest, RandomSwatchesFallBackToPositionTwoOrKeepTheColour) {
  const HostColor brick{kHostThreeColor, {0.75f, 0.25f, 0.125f, 0}};
  // One swatch after the fixed two: every draw ends on it, directly or through the fallbacks.
  for (const Json& frame :
       Frames(kFour.start, kFour.model, Attribute::Fill, 4, {}, [&](host::Host& host) {
         host.document().swatches().replaceAfterRegistration({{"Brick", brick}});
       })) {
    EXPECT_EQ(frame["fill"]["color"]["kind"], kHostThreeColor);
    ExpectComponents(frame["fill"], {0.75, 0.25, 0.125});
  }
  // No swatch to read at all: the colour stays.
  for (const Json& frame :
       Frames(kFour.start, kFour.model, Attribute::Fill, 4, {},
              [](host::Host& host) { host.document().swatches().replaceAfterRegistration({}); })) {
    ExpectComponents(frame["fill"], StartOf(kFour));
    EXPECT_TRUE(frame["fill"]["paint"]);
  }
}

} // namespace
} // namespace quorvane::test
