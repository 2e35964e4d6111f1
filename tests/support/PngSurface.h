// A PNG held in memory, decoded by cairo into an image surface, for tests that look at pixels.
#pragma once

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>

namespace quorvane::test {

using PngSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A surface in an error state when the bytes are not a whole PNG.
inline PngSurface decodePng(const std::string& png) {
  struct Reader {
    const std::string& data;
    size_t offset = 0;
  } reader{png};
  return PngSurface(cairo_image_surface_create_from_png_stream(
                        [](void* closure, unsigned char* out, unsigned int length) {
                          auto* r = static_cast<Reader*>(closure);
                          if (r->data.size() - r->offset < length)
                            return CAIRO_STATUS_READ_ERROR;
                          std::memcpy(out, r->data.data() + r->offset, length);
                          r->offset += length;
                          return CAIRO_STATUS_SUCCESS;
                        },
                        &reader),
                    &cairo_surface_destroy);
}

} // namespace quorvane::test
