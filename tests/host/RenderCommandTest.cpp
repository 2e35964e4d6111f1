// The parts of the command line that are the host's own: page sizes, seeds, formats.
#include "app/RenderCommand.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

TEST(RenderCommandTest, PageSizesAndSeedsAreParsedStrictly) {
  const std::optional<PageSize> a4 = parsePageSize("595.5x842");
  ASSERT_TRUE(a4.has_value());
  EXPECT_EQ(a4->width, 595.5f);
  EXPECT_EQ(a4->height, 842.0f);
  for (const char* bad : {"", "612", "612x", "x792", "0x10", "-5x10", "10xabc", "inf x1", "1e40x1",
                          "10x10x10", "nanx5"})
    EXPECT_FALSE(parsePageSize(bad).has_value()) << bad;

  EXPECT_EQ(parseSeed("0"), 0u);
  EXPECT_EQ(parseSeed("4294967295"), 4294967295u);
  for (const char* bad : {"", "-1", "4294967296", "1.5", " 1", "0x1"})
    EXPECT_FALSE(parseSeed(bad).has_value()) << bad;
}

TEST(RenderCommandTest, TheFormatFollowsTheExtensionUnlessGiven) {
  EXPECT_EQ(chooseFormat("grid.json", std::nullopt), OutputFormat::Json);
  EXPECT_EQ(chooseFormat("grid.svg", std::nullopt), OutputFormat::Svg);
  EXPECT_EQ(chooseFormat("-", std::nullopt), OutputFormat::Svg);
  EXPECT_EQ(chooseFormat("grid.json", OutputFormat::Svg), OutputFormat::Svg);
}

} // namespace
} // namespace quorvane::host
