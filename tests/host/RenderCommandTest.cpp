// The parts of the command line that are the host's own: page sizes, seeds, formats.
#include "app/RenderCommand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvane::host {
namespace {

// Both parsers return no value on any text they do not fully accept, rather than throwing.
TEST(RenderCommandTest, PageSizesAndSeedsAreParsedStrictly) {
  // "595.5x842" splits at the x into a width and a height, held as floats.
  const std::optional<PageSize> a4 = parsePageSize("595.5x842");
  ASSERT_TRUE(a4.has_value());
  EXPECT_EQ(a4->width, 595.5f);
  EXPECT_EQ(a4->height, 842.0f);
  // The refused forms are a missing side, a zero or negative side, non-numeric text, a third side,
  // NaN, infinity, and 1e40, which is beyond the range of a float.
  for (const char* bad : {"", "612", "612x", "x792", "0x10", "-5x10", "10xabc", "inf x1", "1e40x1",
                          "10x10x10", "nanx5"})
    EXPECT_FALSE(parsePageSize(bad).has_value()) << bad;

  // Seeds are plain decimal digits across the unsigned 32-bit range: 4294967295 is accepted and
  // 4294967296, one past it, is refused. Signs, fractions, a leading space and a hex prefix are
  // refused too.
  EXPECT_EQ(parseSeed("0"), 0u);
  EXPECT_EQ(parseSeed("4294967295"), 4294967295u);
  for (const char* bad : {"", "-1", "4294967296", "1.5", " 1", "0x1"})
    EXPECT_FALSE(parseSeed(bad).has_value()) << bad;
}

// One rule for a page's size, whoever asks for the page: 1 to 16383 points a side.
TEST(RenderCommandTest, PageSidesRunFromOneTo16383Points) {
  struct Case {
    const char* text;
    bool allowed;
  };
  // The bounds are inclusive: 1 and 16383 pass, while 0.999, 16383.5 and 16384 fail.
  const Case cases[] = {
      {"1x1", true},       {"16383x16383", true}, {"612x792", true},
      {"0.999x10", false}, {"1e-300x10", false},  {"10x16383.5", false},
      {"16384x10", false}, {"1e9x1e9", false},    {"3.4e38x3.4e38", false},
      {"1e6x10", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parsePageSize(c.text).has_value(), c.allowed) << c.text;
  // pageSizeOf applies the same bounds to numbers given directly, and refuses NaN and infinity.
  EXPECT_FALSE(pageSizeOf(std::nan(""), 10).has_value());
  EXPECT_FALSE(pageSizeOf(10, INFINITY).has_value());
  const std::optional<PageSize> largest = pageSizeOf(kMaxPageSide, kMinPageSide);
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->width, 16383.0f);
  EXPECT_EQ(largest->height, 1.0f);
}

TEST(RenderCommandTest, TheFormatFollowsTheExtensionInAnyCaseUnlessGiven) {
  // The extension counts only at the end of the last path component and in any letter case. A bare
  // ".png" name, "-", or an unknown extension falls back to Svg.
  const std::pair<const char*, OutputFormat> cases[] = {
      {"grid.json", OutputFormat::Json}, {"grid.svg", OutputFormat::Svg},
      {"-", OutputFormat::Svg},          {"X.PNG", OutputFormat::Png},
      {"X.Svg", OutputFormat::Svg},      {"a/b.Pdf", OutputFormat::Pdf},
      {"g.JsOn", OutputFormat::Json},    {"grid.png.txt", OutputFormat::Svg},
      {".png", OutputFormat::Svg},       {"dir.png/grid", OutputFormat::Svg},
  };
  for (const auto& [output, format] : cases)
    EXPECT_EQ(chooseFormat(output, std::nullopt), format) << output;
  // A format given explicitly wins over the extension.
  EXPECT_EQ(chooseFormat("grid.json", OutputFormat::Svg), OutputFormat::Svg);
}

TEST(RenderCommandTest, EachFormatIsOneRowFoundByNameAndExtension) {
  // Each row is reached by its name, by its format and by a file with its extension, and every
  // lookup must return that same row object.
  for (const OutputFormatInfo& info : outputFormats()) {
    EXPECT_EQ(outputFormatNamed(info.name), &info);
    EXPECT_EQ(&outputFormatInfo(info.format), &info);
    EXPECT_EQ(outputFormatOfFile("x" + std::string(info.extension)), &info);
  }
  EXPECT_EQ(outputFormatNamed("PNG"), nullptr); // names are exact
  // The names are joined with commas and an "or" before the last one.
  EXPECT_EQ(outputFormatNames(), "svg, json, pdf or png");
  EXPECT_EQ(printedFormatNames(), "PDF and PNG");
}

} // namespace
} // namespace quorvane::host
