// Colour conversion for display and the swatches of a new document.
#include "document/ColorConversion.h"
#include "document/SwatchList.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

// Each case pairs a colour with the sRGB bytes toSrgb should give, or nullopt where it gives none.
// The numbers round to the nearest byte. Grey 0.25 is ink, so 0.75 of 255 is 191.25, which gives
// 191. Four-colour {1, 0.5, 0, 0.5} gives red (1-1)(1-0.5) = 0, green (1-0.5)(1-0.5) = 0.25, which
// gives 64, and blue 1·0.5, which gives 128.
TEST(ColorTest, KindsConvertToSrgb) {
  struct Case {
    HostColor color;
    std::optional<Srgb8> expected;
  };
  const Case cases[] = {
      {{kHostGrayColor, {0, 0, 0, 0}}, Srgb8{255, 255, 255}},     // no ink is white
      {{kHostGrayColor, {0.25f, 0, 0, 0}}, Srgb8{191, 191, 191}}, // 0.75 light
      {{kHostFourColor, {0, 0, 0, 1}}, Srgb8{0, 0, 0}},
      {{kHostFourColor, {1, 0.5f, 0, 0.5f}}, Srgb8{0, 64, 128}},
      {{kHostThreeColor, {1, 0.5f, 0, 0}}, Srgb8{255, 128, 0}},
      {{kHostThreeColor, {2, -1, 0.5f, 0}}, Srgb8{255, 0, 128}}, // clamped to 0..1
      {{kHostRegistrationColor, {0, 0, 0, 0}}, Srgb8{0, 0, 0}},
      {{kHostNoColor, {0, 0, 0, 0}}, std::nullopt},
      {{42, {0, 0, 0, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Srgb8> rgb = toSrgb(c.color);
    // ASSERT stops the case here, so c.expected is never dereferenced when it is empty, as for the
    // none colour and the unknown kind 42.
    ASSERT_EQ(rgb.has_value(), c.expected.has_value()) << "kind " << c.color.kind;
    if (rgb) {
      EXPECT_EQ(rgb->r, c.expected->r) << "kind " << c.color.kind;
      EXPECT_EQ(rgb->g, c.expected->g) << "kind " << c.color.kind;
      EXPECT_EQ(rgb->b, c.expected->b) << "kind " << c.color.kind;
    }
  }
}

TEST(ColorTest, NewDocumentSwatchesStartWithTheFixedOnesThenColoursOfTheModel) {
  struct Case {
    ColorModel model;
    int32_t kind;
  };
  for (const Case c :
       {Case{ColorModel::Cmyk, kHostFourColor}, Case{ColorModel::Rgb, kHostThreeColor},
        Case{ColorModel::Gray, kHostGrayColor}}) {
    const SwatchList swatches(c.model);
    // Four fixed swatches come first, and there are at least fourteen in all, whatever the model.
    ASSERT_GE(swatches.count(), 14u);
    EXPECT_EQ(swatches.at(0).name, "[None]");
    EXPECT_EQ(swatches.at(0).color.kind, kHostNoColor);
    EXPECT_EQ(swatches.at(1).name, "[Registration]");
    EXPECT_EQ(swatches.at(1).color.kind, kHostRegistrationColor);
    EXPECT_EQ(swatches.at(2).name, "White");
    EXPECT_EQ(toSrgb(swatches.at(2).color), (Srgb8{255, 255, 255}));
    EXPECT_EQ(swatches.at(3).name, "Black");
    EXPECT_EQ(toSrgb(swatches.at(3).color), (Srgb8{0, 0, 0}));
    // Every swatch from index 2 on takes the model's colour kind, White and Black included; only
    // None and Registration keep their own kinds.
    for (size_t i = 2; i < swatches.count(); ++i)
      EXPECT_EQ(swatches.at(i).color.kind, c.kind) << swatches.at(i).name;
  }
}

TEST(ColorTest, ReplacingTheSwatchesKeepsTheFixedOnesAndRetiresOldHandles) {
  SwatchList swatches(ColorModel::Cmyk);
  const HostSwatchHandle oldWhite = swatches.handleAt(2);
  ASSERT_NE(swatches.find(oldWhite), nullptr);
  swatches.replaceAfterRegistration({{"Teal", {kHostThreeColor, {0, 0.5f, 0.5f, 0}}}});
  ASSERT_EQ(swatches.count(), 3u);
  EXPECT_EQ(swatches.at(1).name, "[Registration]");
  EXPECT_EQ(swatches.at(2).name, "Teal");
  // The old White handle is retired even though index 2 is still filled. A handle one past the end
  // is null.
  EXPECT_EQ(swatches.find(oldWhite), nullptr);
  EXPECT_EQ(swatches.find(swatches.handleAt(2))->name, "Teal");
  EXPECT_EQ(swatches.handleAt(3), nullptr);
}

} // namespace
} // namespace quorvane::host
