/*
 * Turns a document into SVG text by taking walkDocument's callbacks: the header at the start, a
 * group per layer, a path element per path whose d data is streamed from the segment callbacks,
 * and the closing tags at the end. Guide paths are buffered apart and appended as one extra layer
 * after all the others, so they sit on top. take hands back the main buffer.
 */
#include "export/SvgWriter.h"

#include "document/ColorConversion.h"
#include "export/DocumentSink.h"
#include "export/TextBuffer.h"
#include "export/XmlText.h"

namespace quorvane::host {
namespace {

constexpr std::string_view kGuideColor = "#4affff";
constexpr std::string_view kGuideWidth = "0.5";

class SvgSink final : public DocumentSink {
public:
  void beginDocument(const Document& document) override {
    // Kept because every y is written as page height minus v, flipping the artwork's y over the
    // page.
    pageHeight_ = document.pageHeight();
    art_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\""
                " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
                " xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\""
                " version=\"1.1\" width=\"");
    art_.appendNumber(document.pageWidth());
    art_.append("pt\" height=\"");
    art_.appendNumber(document.pageHeight());
    art_.append("pt\" viewBox=\"0 0 ");
    art_.appendNumber(document.pageWidth());
    art_.append(' ');
    art_.appendNumber(document.pageHeight());
    art_.append("\">\n"
                // Guides are for the artist's eye only: browsers and editors leave them off paper.
                "<style>@media print { .non-printing { display: none; } }</style>\n");
  }

  void beginLayer(const Layer& layer, size_t index) override {
    art_.append("<g inkscape:groupmode=\"layer\" id=\"layer");
    // Layer ids count from 1: the layer at index 0 becomes id "layer1".
    art_.appendInteger(static_cast<int64_t>(index + 1));
    art_.append("\" inkscape:label=\"");
    appendXmlEscaped(art_, layer.name);
    art_.append('"');
    if (layer.isTemplate)
      art_.append(" sodipodi:insensitive=\"true\" opacity=\"0.5\"");
    art_.append(">\n");
  }

  // Guides leave their layer for one locked, non-printing "Guides" layer on top, as editors
  // keep them above the art; every other path is written where it stands.
  void beginPath(const PathArt& path) override {
    // A path with no segments writes no element; endPath checks the same flag, so no stray closing
    // tag appears.
    skip_ = path.segments.empty();
    if (skip_)
      return;
    out_ = path.guide ? &guides_ : &art_;
    if (path.guide) {
      out_->append("<path class=\"guide\" fill=\"none\" stroke=\"");
      out_->append(kGuideColor);
      out_->append("\" stroke-width=\"");
      out_->append(kGuideWidth);
      out_->append('"');
    } else {
      out_->append("<path fill=\"");
      appendPaint(path.style.fillPaint, path.style.fillColor);
      out_->append("\" stroke=\"");
      appendPaint(path.style.strokePaint, path.style.strokeColor);
      out_->append("\" stroke-width=\"");
      out_->appendNumber(path.style.strokeWidth);
      out_->append('"');
    }
    // Opacity is written only when it differs from 1, the SVG default.
    if (path.opacity != 1.0f) {
      out_->append(" opacity=\"");
      out_->appendNumber(path.opacity);
      out_->append('"');
    }
    out_->append(" d=\"");
  }

  void moveTo(HostRealPoint p) override {
    out_->append('M');
    appendPoint(p);
  }

  void lineTo(HostRealPoint p) override {
    out_->append('L');
    appendPoint(p);
  }

  void curveTo(HostRealPoint c1, HostRealPoint c2, HostRealPoint p) override {
    out_->append('C');
    appendPoint(c1);
    out_->append(' ');
    appendPoint(c2);
    out_->append(' ');
    appendPoint(p);
  }

  void closePath() override { out_->append('Z'); }

  void endPath() override {
    if (!skip_)
      out_->append("\"/>\n");
  }

  void endLayer() override { art_.append("</g>\n"); }

  void endDocument() override {
    // The Guides layer appears only if some guide path was written, and it gets a fixed id rather
    // than a number.
    if (!guides_.view().empty()) {
      art_.append("<g inkscape:groupmode=\"layer\" id=\"guides\" inkscape:label=\"Guides\""
                  " sodipodi:insensitive=\"true\" class=\"non-printing\">\n");
      art_.append(guides_.view());
      art_.append("</g>\n");
    }
    art_.append("</svg>\n");
  }

  std::string take() { return art_.take(); }

private:
  // Writes the point as "h y" with y = page height − v; on a 792-point page, v = 100 becomes 692.
  void appendPoint(HostRealPoint p) {
    out_->appendNumber(p.h);
    out_->append(' ');
    out_->appendNumber(pageHeight_ - p.v);
  }

  // An unpainted style, or a colour toSrgb cannot convert, yields "none"; otherwise each channel
  // becomes two lowercase hex digits, so r = 200 gives "c8".
  void appendPaint(HostBool paint, const HostColor& color) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::optional<Srgb8> rgb = paint ? toSrgb(color) : std::nullopt;
    if (!rgb) {
      out_->append("none");
      return;
    }
    const char text[7] = {'#',
                          kHex[rgb->r >> 4],
                          kHex[rgb->r & 15],
                          kHex[rgb->g >> 4],
                          kHex[rgb->g & 15],
                          kHex[rgb->b >> 4],
                          kHex[rgb->b & 15]};
    out_->append(std::string_view(text, sizeof text));
  }

  TextBuffer art_;
  TextBuffer guides_;
  // Points at art_ or guides_, as set by the last beginPath; the segment callbacks and endPath
  // write wherever it points.
  TextBuffer* out_ = &art_;
  float pageHeight_ = 0;
  bool skip_ = false;
};

} // namespace

std::string writeSvg(const Document& document) {
  SvgSink sink;
  walkDocument(document, sink);
  return sink.take();
}

} // namespace quorvane::host
