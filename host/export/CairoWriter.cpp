/*
 * Draws the document with cairo. Draw feeds walkDocument into a CairoSink, which builds each
 * outline as a cairo path and fills, strokes or skips it according to the options. Template layers
 * and translucent paths are drawn into a pushed group, then painted back with an alpha. writePdf
 * streams a page in document units into a string. writePng first checks the pixel size, then draws
 * at dpi/72 over white and encodes the image. Cairo failures become HostError through Check.
 */
#include "export/CairoWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "document/ColorConversion.h"
#include "export/DocumentSink.h"
#include "plugins/HostError.h"

namespace quorvane::host {
namespace {

// The guide colour of the document view.
constexpr double kGuideRgb[3] = {0x4a / 255.0, 1.0, 1.0};
constexpr double kGuideWidth = 0.5;
constexpr double kTemplateAlpha = 0.5;

// Cairo calls this for each chunk of output; it appends the chunk to the std::string given as
// closure and reports success, so the stream is not cut off.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Channels of 0 to 255 become cairo's 0 to 1; 255 maps to 1.0.
void SetSource(cairo_t* cr, const Srgb8& c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

class CairoSink final : public DocumentSink {
public:
  CairoSink(cairo_t* cr, const PrintOptions& options) : cr_(cr), options_(options) {}

  // The scale in Draw is already applied, so the flip works in document units: with a page height
  // of 792, the artwork point (0, 792) lands on cairo's (0, 0).
  void beginDocument(const Document& document) override {
    // Artwork coordinates have y up; the page's top-left is cairo's origin.
    cairo_translate(cr_, 0, document.pageHeight());
    cairo_scale(cr_, 1, -1);
  }
  void beginLayer(const Layer& layer, size_t) override {
    // Templates are dropped unless asked for; an included template is dimmed. The group pushed
    // here is popped only in endLayer, so the two calls must stay paired.
    skipLayer_ = layer.isTemplate && !options_.includeTemplates;
    dimLayer_ = layer.isTemplate && !skipLayer_;
    if (dimLayer_) {
      cairo_push_group(cr_);
    }
  }
  void beginPath(const PathArt& path) override {
    path_ = &path;
    // A skipped path still gets its outline from the walker, because wantsOutline is read once
    // before drawing starts. cairo_new_path here throws that outline away.
    skipPath_ = skipLayer_ || path.segments.empty() || (path.guide && !options_.includeGuides);
    cairo_new_path(cr_);
  }
  bool wantsOutline() const override { return !skipPath_; }
  void moveTo(HostRealPoint p) override { cairo_move_to(cr_, p.h, p.v); }
  void lineTo(HostRealPoint p) override { cairo_line_to(cr_, p.h, p.v); }
  void curveTo(HostRealPoint c1, HostRealPoint c2, HostRealPoint p) override {
    cairo_curve_to(cr_, c1.h, c1.v, c2.h, c2.v, p.h, p.v);
  }
  void closePath() override { cairo_close_path(cr_); }
  void endPath() override {
    if (skipPath_) {
      return;
    }
    const PathArt& path = *path_;
    // Opacity 0.25 draws the path into its own group and paints it at 25%, so fill and stroke do
    // not show through each other.
    const bool group = path.opacity < 1.0f;
    if (group) {
      cairo_push_group(cr_);
    }
    // Guides use the fixed colour and 0.5 width, whatever their style; cairo_stroke also clears
    // the path.
    if (path.guide) {
      cairo_set_source_rgb(cr_, kGuideRgb[0], kGuideRgb[1], kGuideRgb[2]);
      cairo_set_line_width(cr_, kGuideWidth);
      cairo_stroke(cr_);
    } else {
      // A fill or stroke is drawn only when its paint flag is set and toSrgb returns a value. The
      // fill goes first so the stroke lies on top; the preserve calls keep the path for the next
      // step.
      const auto fill = path.style.fillPaint ? toSrgb(path.style.fillColor) : std::nullopt;
      const auto stroke = path.style.strokePaint ? toSrgb(path.style.strokeColor) : std::nullopt;
      if (fill) {
        SetSource(cr_, *fill);
        cairo_fill_preserve(cr_);
      }
      // A stroke width of zero or less draws no stroke.
      if (stroke && path.style.strokeWidth > 0) {
        SetSource(cr_, *stroke);
        cairo_set_line_width(cr_, path.style.strokeWidth);
        cairo_stroke_preserve(cr_);
      }
      cairo_new_path(cr_);
    }
    if (group) {
      cairo_pop_group_to_source(cr_);
      // Negative opacity is clamped to 0, which paints nothing.
      cairo_paint_with_alpha(cr_, std::max(0.0f, path.opacity));
    }
  }
  void endLayer() override {
    if (dimLayer_) {
      cairo_pop_group_to_source(cr_);
      // Everything drawn on the template layer is composited once at half strength.
      cairo_paint_with_alpha(cr_, kTemplateAlpha);
    }
  }
  void endDocument() override {}

private:
  cairo_t* cr_;
  const PrintOptions& options_;
  const PathArt* path_ = nullptr;
  bool skipLayer_ = false;
  bool dimLayer_ = false;
  bool skipPath_ = false;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Turns a cairo status into a one-line HostError naming the step that failed.
void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw HostError(std::string(what) + ": " + cairo_status_to_string(status));
  }
}

void Draw(cairo_surface_t* surface, const Document& document, const PrintOptions& options,
          double scale, bool whiteBackground) {
  const Context cr(cairo_create(surface), &cairo_destroy);
  Check(cairo_status(cr.get()), "cannot draw");
  // The white fill comes before the scale and covers the whole surface. PDF pages get no fill.
  if (whiteBackground) {
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
  }
  // The scale is applied before the sink's flip, so the flip's page height is multiplied along
  // with everything else.
  cairo_scale(cr.get(), scale, scale);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_MITER);
  CairoSink sink(cr.get(), options);
  walkDocument(document, sink);
  // Cairo keeps the first error in the context's status, so one check after the walk catches a
  // failure at any drawing call.
  Check(cairo_status(cr.get()), "cannot draw");
}

} // namespace

std::string writePdf(const Document& document, const PrintOptions& options) {
  std::string out;
  {
    const Surface surface(cairo_pdf_surface_create_for_stream(
                              &AppendToString, &out, document.pageWidth(), document.pageHeight()),
                          &cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()), "cannot make the PDF");
    Draw(surface.get(), document, options, 1.0, false);
    // Finishing makes cairo write the rest of the PDF through AppendToString; the status is
    // checked again afterwards because writing can fail.
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()), "cannot write the PDF");
  }
  return out;
}

std::string writePng(const Document& document, const PrintOptions& options) {
  // The size check runs before any allocation, so the int casts and cairo_image_surface_create
  // only see sizes it accepted.
  if (std::optional<std::string> problem =
          pngSizeProblem(document.pageWidth(), document.pageHeight(), options.dpi))
    throw HostError(*problem);
  const PixelSize size = pngPixelSize(document.pageWidth(), document.pageHeight(), options.dpi);
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                   static_cast<int>(size.width),
                                                   static_cast<int>(size.height)),
                        &cairo_surface_destroy);
  Check(cairo_surface_status(surface.get()), "cannot make the image");
  // At 144 dpi the scale is 144/72 = 2 pixels per point.
  Draw(surface.get(), document, options, options.dpi / 72.0, true);
  std::string out;
  Check(cairo_surface_write_to_png_stream(surface.get(), &AppendToString, &out),
        "cannot write the PNG");
  return out;
}

} // namespace quorvane::host
