// Small pictures of each grid type, kept in the repository, so that any change in what is drawn
// is seen. A picture may differ from its golden one by a little antialiasing, not by a line.
// QUORVANE_UPDATE_GOLDEN=1 writes the pictures anew (look at them before committing).
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "PluginHarness.h"
#include "PngSurface.h"
#include "export/CairoWriter.h"

namespace quorvane::test {
namespace {

// Pixels whose channels differ by more than 64 out of 255.
int DifferentPixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int width = cairo_image_surface_get_width(a);
  const int height = cairo_image_surface_get_height(a);
  int different = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* rowA =
        cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
    const unsigned char* rowB =
        cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
    for (int x = 0; x < width * 4; x += 4) {
      for (int c = 0; c < 3; ++c) {
        if (std::abs(rowA[x + c] - rowB[x + c]) > 64) {
          ++different;
          break;
        }
      }
    }
  }
  return different;
}

class GoldenImageTest : public PluginHarness {};

TEST_F(GoldenImageTest, EachGridTypeLooksAsItDid) {
  const struct {
    const char* name;
    Settings settings;
  } cases[] = {{"one-point", {}},
               {"two-point",
                {{"gridType", "1"},
                 {"startX", "306"},
                 {"startY", "150"},
                 {"vp1X", "580"},
                 {"vp1Y", "450"},
                 {"vp2X", "30"},
                 {"vp2Y", "450"},
                 {"rotation", "10"},
                 {"frameStrokeMode", "7"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Render(c.settings);
    const std::string png = host::writePng(host_->document(), {18, false, false});
    const std::string path = std::string(QUORVANE_GOLDEN_DIR) + "/" + c.name + ".png";
    if (const char* update = std::getenv("QUORVANE_UPDATE_GOLDEN"); update && *update == '1') {
      std::ofstream(path, std::ios::binary) << png;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden picture " << path;
    const std::string golden((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const PngSurface actual = decodePng(png);
    const PngSurface expected = decodePng(golden);
    ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(actual.get()),
              cairo_image_surface_get_width(expected.get()));
    ASSERT_EQ(cairo_image_surface_get_height(actual.get()),
              cairo_image_surface_get_height(expected.get()));
    EXPECT_LE(DifferentPixels(actual.get(), expected.get()), 20);
  }
}

} // namespace
} // namespace quorvane::test
