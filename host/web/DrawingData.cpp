/*
 * Turns a document into the drawing data the page paints. A DrawingSink is walked over the
 * document and writes each non-empty path as floats, art into one list and guides into another.
 * Paths with equal looks share one style entry. take() appends the guides after the art, so guides
 * are drawn above it, and packs all the floats as binary bytes.
 */
#include "web/DrawingData.h"

#include "document/ColorConversion.h"
#include "export/DocumentSink.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace quorvane::host {
namespace {

// These codes are written into the data as floats, so their values are part of the format the page
// reads.
enum Command { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

constexpr const char* kGuideColor = "#4affff";
constexpr float kGuideWidth = 0.5f;

// Gives lower-case "#rrggbb", or JSON null when the paint is off or toSrgb gives no colour. For
// example, r=255, g=16, b=0 yields "#ff1000".
nlohmann::json paint(HostBool painted, const HostColor& color) {
  const std::optional<Srgb8> rgb = painted ? toSrgb(color) : std::nullopt;
  if (!rgb)
    return nullptr;
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string{'#',
                     kHex[rgb->r >> 4],
                     kHex[rgb->r & 15],
                     kHex[rgb->g >> 4],
                     kHex[rgb->g & 15],
                     kHex[rgb->b >> 4],
                     kHex[rgb->b & 15]};
}

// The floats as their bytes (the host is little-endian, as every browser is).
nlohmann::json bytesOf(const std::vector<float>& floats) {
  // memcpy copies the native bytes of each float. An empty list skips the copy and yields empty
  // binary.
  std::vector<uint8_t> bytes(floats.size() * sizeof(float));
  if (!floats.empty())
    std::memcpy(bytes.data(), floats.data(), bytes.size());
  return nlohmann::json::binary(std::move(bytes));
}

class DrawingSink final : public DocumentSink {
public:
  void beginDocument(const Document&) override {}
  // Kept so that styleIndex can mark the non-guide paths of template layers as dimmed.
  void beginLayer(const Layer& layer, size_t) override { dimmed_ = layer.isTemplate; }

  void beginPath(const PathArt& path) override {
    // A path with no segments writes nothing, and skip_ makes its commands write nothing too, so
    // paths_ counts only the paths that are in the data.
    skip_ = path.segments.empty();
    if (skip_)
      return;
    out_ = path.guide ? &guides_ : &art_;
    ++paths_;
    // Each path starts with its style index, then a zero at countAt_ that every command of the
    // path adds one to.
    out_->push_back(static_cast<float>(styleIndex(path)));
    countAt_ = out_->size();
    out_->push_back(0);
  }

  void moveTo(HostRealPoint p) override { command(kMove, {p}); }
  void lineTo(HostRealPoint p) override { command(kLine, {p}); }
  void curveTo(HostRealPoint c1, HostRealPoint c2, HostRealPoint p) override {
    command(kCurve, {c1, c2, p});
  }
  void closePath() override { command(kClose, {}); }
  void endPath() override {}
  void endLayer() override {}
  void endDocument() override {}

  nlohmann::json take() {
    // Moves the collected contents out, so it is meant to be called once, after the walk.
    art_.insert(art_.end(), guides_.begin(), guides_.end());
    return {{"styles", std::move(styles_)}, {"paths", paths_}, {"data", bytesOf(art_)}};
  }

private:
  // Paths share styles: the JSON of a style is made once, when it is first seen.
  size_t styleIndex(const PathArt& path) {
    const HostPathStyle& style = path.style;
    const auto rgb = [](HostBool painted, const HostColor& color) -> int32_t {
      const std::optional<Srgb8> c = painted ? toSrgb(color) : std::nullopt;
      return c ? (c->r << 16 | c->g << 8 | c->b) : -1;
    };
    const bool dimmed = dimmed_ && !path.guide;
    // Guides ignore their own style: they share fill -1, stroke -2 and the guide width, and differ
    // only by opacity. -2 never comes from rgb(), which gives -1 or 0 to 0xFFFFFF.
    const StyleKey key = path.guide ? StyleKey{-1, -2, kGuideWidth, path.opacity, true, false}
                                    : StyleKey{rgb(style.fillPaint, style.fillColor),
                                               rgb(style.strokePaint, style.strokeColor),
                                               style.strokeWidth,
                                               path.opacity,
                                               false,
                                               dimmed};
    // try_emplace keeps the stored index for a key already seen. Only a new key appends JSON, so
    // each index is that style's position in styles_.
    const auto [at, added] = known_.try_emplace(key, styles_.size());
    if (added)
      styles_.push_back(
          {{"fill", path.guide ? nlohmann::json() : paint(style.fillPaint, style.fillColor)},
           {"stroke",
            path.guide ? nlohmann::json(kGuideColor) : paint(style.strokePaint, style.strokeColor)},
           {"width", path.guide ? kGuideWidth : style.strokeWidth},
           {"opacity", path.opacity},
           {"guide", path.guide},
           {"dimmed", dimmed}});
    return at->second;
  }

  // Writes the code and then h and v of each point, so a curve adds 7 floats and a close adds 1.
  // The count is kept as a float, which is exact up to 2^24 commands.
  void command(Command code, std::initializer_list<HostRealPoint> points) {
    if (skip_)
      return;
    out_->push_back(static_cast<float>(code));
    for (const HostRealPoint& p : points) {
      out_->push_back(p.h);
      out_->push_back(p.v);
    }
    (*out_)[countAt_] += 1;
  }

  std::vector<float> art_;
  std::vector<float> guides_;
  std::vector<float>* out_ = &art_;
  size_t countAt_ = 0;
  size_t paths_ = 0;
  bool skip_ = false;
  bool dimmed_ = false;
  // fill and stroke as 0xRRGGBB, -1 for none (-2: the guide colour), width, opacity, guide,
  // dimmed.
  using StyleKey = std::tuple<int32_t, int32_t, float, float, bool, bool>;
  nlohmann::json styles_ = nlohmann::json::array();
  std::map<StyleKey, size_t> known_;
};

} // namespace

nlohmann::json drawingData(const Document& document) {
  DrawingSink sink;
  walkDocument(document, sink);
  return sink.take();
}

} // namespace quorvane::host
