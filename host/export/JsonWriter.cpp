/*
 * Writes the document as JSON text as the walker visits it. JsonSink declines the outline and
 * writes each path's segments straight from the data in beginPath, so its outline callbacks do
 * nothing. Commas come from the layer index and from firstArt_, which is reset for each layer.
 * writeJson returns the text. documentToJson parses that same text, so both agree on content.
 */
#include "export/JsonWriter.h"

#include "document/ColorModel.h"
#include "export/DocumentSink.h"
#include "export/TextBuffer.h"
#include "export/XmlText.h"

namespace quorvane::host {
namespace {

class JsonSink final : public DocumentSink {
public:
  bool wantsOutline() const override { return false; }

  // Opens the root object and the layers array; endDocument closes both.
  void beginDocument(const Document& document) override {
    out_.append("{\"page\":{\"width\":");
    number(document.pageWidth());
    out_.append(",\"height\":");
    number(document.pageHeight());
    out_.append("},\"layers\":[");
  }

  void beginLayer(const Layer& layer, size_t index) override {
    // The first layer the walker reports has index 0, so no comma is written before it.
    if (index > 0)
      out_.append(',');
    out_.append("{\"name\":\"");
    appendJsonEscaped(out_, layer.name);
    out_.append("\",\"template\":");
    boolean(layer.isTemplate);
    out_.append(",\"art\":[");
    // Reset for each layer so its first path gets no leading comma.
    firstArt_ = true;
  }

  void beginPath(const PathArt& path) override {
    if (!firstArt_)
      out_.append(',');
    firstArt_ = false;
    out_.append("{\"type\":\"path\",\"closed\":");
    boolean(path.closed);
    out_.append(",\"guide\":");
    boolean(path.guide);
    out_.append(",\"opacity\":");
    number(path.opacity);
    out_.append(",\"fill\":{\"paint\":");
    // The paint flags are integers; any nonzero value is written as true.
    boolean(path.style.fillPaint != 0);
    out_.append(",\"color\":");
    color(path.style.fillColor);
    out_.append("},\"stroke\":{\"paint\":");
    boolean(path.style.strokePaint != 0);
    out_.append(",\"color\":");
    color(path.style.strokeColor);
    out_.append(",\"width\":");
    number(path.style.strokeWidth);
    out_.append("},\"segments\":[");
    // Each segment gives anchor, in and out as [h, v] pairs, plus the corner flag.
    for (size_t i = 0; i < path.segments.size(); ++i) {
      const HostPathSegment& s = path.segments[i];
      out_.append(i == 0 ? "{\"anchor\":" : ",{\"anchor\":");
      point(s.p);
      out_.append(",\"in\":");
      point(s.in);
      out_.append(",\"out\":");
      point(s.out);
      out_.append(",\"corner\":");
      boolean(s.corner != 0);
      out_.append('}');
    }
    out_.append("]}");
  }

  void moveTo(HostRealPoint) override {}
  void lineTo(HostRealPoint) override {}
  void curveTo(HostRealPoint, HostRealPoint, HostRealPoint) override {}
  void closePath() override {}
  void endPath() override {}
  // Closes the layer's art array and its object.
  void endLayer() override { out_.append("]}"); }
  void endDocument() override { out_.append("]}\n"); }

  std::string take() { return out_.take(); }

private:
  // "null" is what appendNumber writes for a value it cannot write as a number.
  void number(float v) { out_.appendNumber(v, "null"); }
  void boolean(bool v) { out_.append(v ? "true" : "false"); }

  void point(HostRealPoint p) {
    out_.append('[');
    number(p.h);
    out_.append(',');
    number(p.v);
    out_.append(']');
  }

  void color(const HostColor& c) {
    out_.append("{\"kind\":");
    out_.appendInteger(c.kind);
    out_.append(",\"components\":[");
    // Only the first componentCount entries of c are written, according to the colour's kind.
    const int count = componentCount(c.kind);
    for (int i = 0; i < count; ++i) {
      if (i > 0)
        out_.append(',');
      number(c.c[i]);
    }
    out_.append("]}");
  }

  TextBuffer out_;
  bool firstArt_ = true;
};

} // namespace

std::string writeJson(const Document& document) {
  JsonSink sink;
  walkDocument(document, sink);
  return sink.take();
}

nlohmann::json documentToJson(const Document& document) {
  // Parsing the text, rather than building the value separately, keeps it identical to writeJson's
  // output.
  return nlohmann::json::parse(writeJson(document));
}

} // namespace quorvane::host
