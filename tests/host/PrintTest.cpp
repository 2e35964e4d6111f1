// What the PDF and PNG writers draw: the page at the chosen resolution, with guides and
// template layers left out unless asked for.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>

#include "PngSurface.h"
#include "export/CairoWriter.h"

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
  EXPECT_THROW(writePng(document_, {0, false, false}), std::runtime_error);
  EXPECT_THROW(writePng(document_, {1e9, false, false}), std::runtime_error);
}

} // namespace
} // namespace quorvane::host
