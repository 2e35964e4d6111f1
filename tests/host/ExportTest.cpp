// What the SVG writer and the JSON dump make of a small document.
#include "export/DocumentSink.h"
#include "export/JsonWriter.h"
#include "export/SvgWriter.h"
#include "export/TextBuffer.h"
#include "export/XmlText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvane::host {
namespace {

// The corner flag is set to 1 here, and the JSON dump later shows it as "corner": true.
HostPathSegment at(HostRealPoint p, HostRealPoint in, HostRealPoint out) {
  return {p, in, out, 1};
}

// Layer 1: a straight closed triangle with its fill off; a curved open path at half opacity in
// RGB; a guide. Layer 2 (template): a grey path that closes with a curve.
class ExportTest : public ::testing::Test {
protected:
  // The triangle, the curve and the guide go into layer 1. After insertLayer and setLayerTemplate,
  // the loop and the empty path land in the inserted layer 2, which matches the art counts of 3
  // and 2 that the JSON test expects.
  void SetUp() override {
    PathArt* triangle = document_.editArt(document_.newPath());
    triangle->segments = {at({0, 0}, {0, 0}, {0, 0}), at({100, 0}, {100, 0}, {100, 0}),
                          at({50, 50}, {50, 50}, {50, 50})};
    triangle->closed = true;
    // A fill paint of 0 switches the fill off, so the SVG writes fill="none" while the stroke
    // keeps its black colour and width 1.
    triangle->style.fillPaint = 0;

    PathArt* curve = document_.editArt(document_.newPath());
    curve->segments = {at({0, 100}, {0, 100}, {10, 110}), at({40, 100}, {30, 110}, {40, 100})};
    curve->opacity = 0.5f;
    // The SVG turns the components 1, 0 and 0.5 into #ff0080, since 0.5 × 255 = 127.5 rounds to
    // 0x80. The JSON keeps only the first three of the four stored components.
    curve->style.strokeColor = {kHostThreeColor, {1, 0, 0.5f, 0}};
    curve->style.strokeWidth = 0.25f;

    PathArt* guide = document_.editArt(document_.newPath());
    guide->segments = {at({1, 1}, {1, 1}, {1, 1}), at({2, 2}, {2, 2}, {2, 2})};
    guide->guide = true;

    document_.setLayerTemplate(document_.insertLayer(), true);
    PathArt* loop = document_.editArt(document_.newPath());
    loop->segments = {at({0, 0}, {-5, -5}, {0, 0}), at({10, 0}, {10, 0}, {15, -5})};
    loop->closed = true;
    // The grey value 0.25 comes out in the SVG as #bfbfbf, that is (1 − 0.25) × 255 = 191.25,
    // rounded to 0xbf.
    loop->style.fillColor = {kHostGrayColor, {0.25f, 0, 0, 0}};
    loop->style.strokePaint = 0;

    // The empty path still counts as art in the JSON (layer 2 holds 2 items) but adds no <path>
    // element to the SVG.
    document_.newPath(); // an empty path draws nothing
  }

  // The page height of 300 drives the y flip: each y is written as 300 − y.
  Document document_{{200, 300, ColorModel::Cmyk}};
};

TEST_F(ExportTest, SvgFlipsYAndDrawsLinesCurvesAndClosings) {
  const std::string svg = writeSvg(document_);
  EXPECT_NE(svg.find("width=\"200pt\" height=\"300pt\" viewBox=\"0 0 200 300\""),
            std::string::npos);
  // Each anchor of the triangle has both handles on itself, so every step is written as L. The
  // point (50, 50) becomes 50 250, and closed adds Z.
  EXPECT_NE(svg.find("<path fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" "
                     "d=\"M0 300L100 300L50 250Z\"/>"),
            std::string::npos)
      << svg;
  // A C command takes the previous anchor's out handle, then the next anchor's in handle, then
  // that anchor. Flipped, (10,110) becomes 10 190, (30,110) becomes 30 190 and (40,100) becomes 40
  // 200.
  EXPECT_NE(svg.find("<path fill=\"#ffffff\" stroke=\"#ff0080\" stroke-width=\"0.25\" "
                     "opacity=\"0.5\" d=\"M0 200C10 190 30 190 40 200\"/>"),
            std::string::npos)
      << svg;
  // The guide has left layer 1 for the non-printing guide layer on top.
  EXPECT_TRUE(
      svg.ends_with("<g inkscape:groupmode=\"layer\" id=\"guides\" inkscape:label=\"Guides\" "
                    "sodipodi:insensitive=\"true\" class=\"non-printing\">\n"
                    "<path class=\"guide\" fill=\"none\" stroke=\"#4affff\" "
                    "stroke-width=\"0.5\" d=\"M1 299L2 298\"/>\n</g>\n</svg>\n"))
      << svg;
  // The closing curve runs from the last out handle (15,−5) to the first in handle (−5,−5) and
  // back to (0,0), giving "C15 305 -5 305 0 300Z". The template layer is insensitive and drawn at
  // half opacity.
  EXPECT_NE(
      svg.find("<g inkscape:groupmode=\"layer\" id=\"layer2\" inkscape:label=\"Layer 2\" "
               "sodipodi:insensitive=\"true\" opacity=\"0.5\">\n<path fill=\"#bfbfbf\" "
               "stroke=\"none\" stroke-width=\"1\" d=\"M0 300L10 300C15 305 -5 305 0 300Z\"/>"),
      std::string::npos)
      << svg;
  // The four paths are the triangle, the curve, the loop and the guide; the empty path emits none.
  size_t paths = 0;
  for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    ++paths;
  EXPECT_EQ(paths, 4u);
}

TEST_F(ExportTest, JsonHoldsTheDocumentAsData) {
  const nlohmann::json doc = documentToJson(document_);
  EXPECT_EQ(doc["page"], (nlohmann::json{{"width", 200}, {"height", 300}}));
  ASSERT_EQ(doc["layers"].size(), 2u);
  EXPECT_EQ(doc["layers"][0]["name"], "Layer 1");
  EXPECT_EQ(doc["layers"][1]["template"], true);
  ASSERT_EQ(doc["layers"][0]["art"].size(), 3u);
  ASSERT_EQ(doc["layers"][1]["art"].size(), 2u);

  // Art index 1 is the curve, because art keeps the order in which it was created within layer 1.
  const nlohmann::json& curve = doc["layers"][0]["art"][1];
  EXPECT_EQ(curve["type"], "path");
  EXPECT_EQ(curve["closed"], false);
  EXPECT_EQ(curve["opacity"], 0.5);
  EXPECT_EQ(curve["stroke"]["color"], (nlohmann::json{{"kind", 5}, {"components", {1, 0, 0.5}}}));
  EXPECT_EQ(curve["stroke"]["width"], 0.25);
  // The RGB stroke dumps three components while the untouched fill dumps four, so the number of
  // components follows each colour's kind.
  EXPECT_EQ(curve["fill"]["color"]["components"].size(), 4u);
  EXPECT_EQ(curve["segments"][0],
            (nlohmann::json{
                {"anchor", {0, 100}}, {"in", {0, 100}}, {"out", {10, 110}}, {"corner", true}}));
  EXPECT_EQ(doc["layers"][0]["art"][2]["guide"], true);
  // A grey colour dumps a single component.
  EXPECT_EQ(doc["layers"][1]["art"][0]["fill"]["color"]["components"].size(), 1u);
  EXPECT_EQ(doc["layers"][1]["art"][0]["stroke"]["paint"], false);
}

TEST_F(ExportTest, JsonColourComponentsFollowTheKindAndNonFiniteNumbersAreNull) {
  // With no layer inserted since SetUp, the new path lands in layer 2, and back() picks it out.
  PathArt* path = document_.editArt(document_.newPath());
  path->style.fillColor = {kHostRegistrationColor, {1, 1, 1, 1}};
  path->style.strokeColor = {kHostNoColor, {1, 1, 1, 1}};
  // JSON cannot hold NaN, so the non-finite anchor coordinate must come out as null.
  path->segments = {at({std::numeric_limits<float>::quiet_NaN(), 1}, {0, 1}, {0, 1})};
  const nlohmann::json art = documentToJson(document_)["layers"][1]["art"].back();
  EXPECT_TRUE(art["fill"]["color"]["components"].empty());
  EXPECT_TRUE(art["stroke"]["color"]["components"].empty());
  EXPECT_TRUE(art["segments"][0]["anchor"][0].is_null());
}

TEST(XmlTextTest, SpecialCharactersAreEscaped) {
  TextBuffer xml;
  appendXmlEscaped(xml, "A&B <\"x\"> 'y'\x01\n");
  EXPECT_EQ(xml.view(), "A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;\n");
  TextBuffer json;
  appendJsonEscaped(json, "a\"b\\c\x01\xc3\xa9");
  EXPECT_EQ(json.view(), "a\\\"b\\\\c\\u0001\xc3\xa9");
}

TEST(TextBufferTest, NumbersAreShortestAndNeverNegativeZero) {
  TextBuffer out;
  // The values −0.0f and 1e-7f are written as 0 and 1e-07. The others use the shortest text that
  // reads back as the same float.
  for (float v : {0.85f, -0.0f, 1e-7f, 612.0f, 3.4028235e38f, -12.5f}) {
    out.appendNumber(v);
    out.append(' ');
  }
  // A non-finite value is written as the fallback text that is passed in.
  out.appendNumber(std::numeric_limits<float>::infinity(), "null");
  EXPECT_EQ(out.take(), "0.85 0 1e-07 612 3.4028235e+38 -12.5 null");
}

} // namespace
} // namespace quorvane::host
