/*
 * Keeps one table row per output format and answers lookups over it: by enum value, by name, or by
 * the extension of a path, plus message text that joins the names. The SVG and JSON rows wrap
 * writers that ignore the print options, while the PDF and PNG rows point straight at writers that
 * take them. Every function walks the same table in its order, so row order also sets the order of
 * names in messages.
 */
#include "export/OutputFormats.h"

#include "export/JsonWriter.h"
#include "export/SvgWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace quorvane::host {
namespace {

// Adapts the SVG writer to the table's writer signature; the print options are not used.
std::string svg(const Document& document, const PrintOptions&) {
  return writeSvg(document);
}
std::string json(const Document& document, const PrintOptions&) {
  return writeJson(document);
}

// SVG and JSON keep everything; PDF and PNG print as the host application does.
constexpr std::array<OutputFormatInfo, 4> kFormats = {{
    {OutputFormat::Svg, "svg", ".svg", "image/svg+xml; charset=utf-8", false, svg},
    {OutputFormat::Json, "json", ".json", "application/json; charset=utf-8", false, json},
    {OutputFormat::Pdf, "pdf", ".pdf", "application/pdf", true, writePdf},
    {OutputFormat::Png, "png", ".png", "image/png", true, writePng},
}};

// Compares through unsigned char so tolower never sees a negative value; false when the text is
// shorter than the ending.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

} // namespace

std::span<const OutputFormatInfo> outputFormats() {
  return kFormats;
}

const OutputFormatInfo& outputFormatInfo(OutputFormat format) {
  for (const OutputFormatInfo& info : kFormats)
    if (info.format == format)
      return info;
  // An enum value that has no row falls back to the first row, SVG.
  return kFormats.front();
}

const OutputFormatInfo* outputFormatNamed(std::string_view name) {
  for (const OutputFormatInfo& info : kFormats)
    if (info.name == name)
      return &info;
  return nullptr;
}

const OutputFormatInfo* outputFormatOfFile(std::string_view path) {
  // Only the last component counts: "dir.png/out" has no extension.
  const size_t slash = path.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const OutputFormatInfo& info : kFormats)
    if (file.size() > info.extension.size() && endsWithIgnoringCase(file, info.extension))
      return &info;
  return nullptr;
}

std::string outputFormatNames() {
  std::string names;
  for (size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0)
      names += i + 1 == kFormats.size() ? " or " : ", ";
    names += kFormats[i].name;
  }
  return names;
}

std::string printedFormatNames() {
  std::vector<std::string> printed;
  for (const OutputFormatInfo& info : kFormats) {
    if (!info.printed)
      continue;
    std::string upper(info.name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    printed.push_back(upper);
  }
  std::string names;
  for (size_t i = 0; i < printed.size(); ++i) {
    if (i > 0)
      names += i + 1 == printed.size() ? " and " : ", ";
    names += printed[i];
  }
  return names;
}

} // namespace quorvane::host
