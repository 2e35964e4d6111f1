// What the PDF and PNG writers draw: the page at the chosen resolution, with guides and
// template layers left out unless asked for.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "PngSurface.h"
#include "export/CairoWriter.h"
#include "plugins/HostError.h"

namespace quorvane::host {
namespace {

struct Image {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
      nullptr, &cairo_surface_destroy};
  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
  // The red, green and blue of the pixel at (x, y), counted from the top-left.
  uint32_t rgb(int x, int y) const {
    cairo_surface_flush(surface.get());
    const unsigned char* row =
        cairo_image_surface_get_data(surface.get()) +
        static_cast<size_t>(y) * cairo_image_surface_get_stride(surface.get());
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
    return pixel & 0xFFFFFF;
  }
};

Image Decode(const std::string& png) {
  Image image;
  image.surface = test::decodePng(png);
  return image;
}

constexpr uint32_t kWhite = 0xFFFFFF;

// A 100 × 100 point page: a black-stroked square in the lower half, a guide across the top, and
// a template layer with a thick stroke on the right.
class PrintTest : public ::testing::Test {
protected:
  PrintTest() : document_(DocumentSetup{100, 100, ColorModel::Cmyk}) {
    PathArt* square = document_.editArt(document_.newRectangle(10, 10, 40, 40, false));
    square->style.fillPaint = 0;
    square->style.strokeWidth = 4;
    PathArt* guide = document_.editArt(document_.newRectangle(80, 0, 82, 100, false));
    guide->guide = true;
    document_.setLayerTemplate(document_.insertLayer(), true);
    PathArt* templated = document_.editArt(document_.newRectangle(0, 90, 100, 100, false));
    templated->style.strokeWidth = 6;
  }
  Document document_;
};

TEST_F(PrintTest, PngHasThePageSizeAtTheResolutionAndDrawsTheArt) {
  const Image image = Decode(writePng(document_, {144, false, false}));
  ASSERT_EQ(cairo_surface_status(image.surface.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(image.width(), 200);
  EXPECT_EQ(image.height(), 200);
  // The square's left edge at x = 10 pt, between y = 10 and 40 pt (page y up): pixels 20, 150.
  EXPECT_LT(image.rgb(20, 150), 0x404040u);
  EXPECT_EQ(image.rgb(50, 150), kWhite);  // inside, unfilled
  EXPECT_EQ(image.rgb(100, 40), kWhite);  // no guide
  EXPECT_EQ(image.rgb(198, 100), kWhite); // no template layer
}

TEST_F(PrintTest, GuidesAndTemplatesPrintOnlyWhenAskedFor) {
  const Image image = Decode(writePng(document_, {144, true, true}));
  EXPECT_NE(image.rgb(100, 40), kWhite);  // the guide, in guide colour
  EXPECT_NE(image.rgb(199, 100), kWhite); // the template layer, dimmed
  EXPECT_NE(image.rgb(199, 100), 0u);
}

TEST_F(PrintTest, PdfIsAOnePageDocumentOfThePageSize) {
  const std::string pdf = writePdf(document_, {});
  ASSERT_GT(pdf.size(), 100u);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 100 100 ]"), std::string::npos);
}

TEST_F(PrintTest, ImpossibleResolutionsAreRefused) {
  for (const double dpi : {0.0, -72.0, 1e9, double{NAN}, double{INFINITY}})
    EXPECT_THROW(writePng(document_, {dpi, false, false}), HostError) << dpi;
}

// Each side rounded once from points times dots per inch, never one pixel too many.
TEST(PngSizeTest, ThePageIsRoundedToWholePixelsTheSameWayOnBothSides) {
  const struct {
    double width, height, dpi;
    int64_t pixelsWide, pixelsHigh;
  } cases[] = {
      {612, 792, 72, 612, 792},     {612, 792, 150, 1275, 1650}, {612, 792, 300, 2550, 3300},
      {612, 792, 600, 5100, 6600},  {792, 612, 150, 1650, 1275}, {595.5, 842, 96, 794, 1123},
      {100.4, 100.6, 72, 100, 101}, {0.1, 0.1, 72, 1, 1},
  };
  for (const auto& c : cases) {
    const PixelSize size = pngPixelSize(c.width, c.height, c.dpi);
    EXPECT_EQ(size.width, c.pixelsWide) << c.width << " x " << c.height << " at " << c.dpi;
    EXPECT_EQ(size.height, c.pixelsHigh) << c.width << " x " << c.height << " at " << c.dpi;
  }
}

// A PNG is bounded by cairo's side and by its pixel count; the refusal says what fits.
TEST(PngSizeTest, PagesTooLargeAreRefusedWithTheLargestResolutionThatFits) {
  const struct {
    double width, height, dpi;
    const char* expected; // none: it fits
  } cases[] = {
      {612, 792, 1034, nullptr},
      {612, 792, 1035, "8798 x 11385 pixels"},
      {612, 792, 2400, "at most 1034 dpi fits this page"},
      {5200, 5200, 460, "at most 138 dpi fits this page"},
      {40000, 40000, 72, "at most 18 dpi fits this page"},
      {10000, 10, 240, "at most 235 dpi fits this page"},
      {3e6, 3e6, 1, "even 1 dpi is too much for this page"},
      {612, 792, NAN, "the resolution must be a positive number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                 std::to_string(c.dpi));
    const std::optional<std::string> problem = pngSizeProblem(c.width, c.height, c.dpi);
    if (!c.expected) {
      EXPECT_FALSE(problem.has_value()) << *problem;
      continue;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.expected), std::string::npos) << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos);
  }
  // The resolution named fits, and one more does not.
  EXPECT_FALSE(pngSizeProblem(5200, 5200, 138).has_value());
  EXPECT_TRUE(pngSizeProblem(5200, 5200, 139).has_value());
}

} // namespace
} // namespace quorvane::host
