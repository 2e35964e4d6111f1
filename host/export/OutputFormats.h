// The formats a document can be written in: one row each, which the command line, the web
// export and their content types all read.
#pragma once

#include "document/Document.h"
#include "export/CairoWriter.h"

#include <span>
#include <string>
#include <string_view>

namespace quorvane::host {

enum class OutputFormat { Svg, Json, Pdf, Png };

struct OutputFormatInfo {
  OutputFormat format;
  std::string_view name;        // the word --format and the web export take
  std::string_view extension;   // of an output file, matched without regard to case
  std::string_view contentType; // of a download
  bool printed;                 // guides and template layers are left out unless asked for
  std::string (*write)(const Document& document, const PrintOptions& options);
};

// Every format, the default (SVG) first.
std::span<const OutputFormatInfo> outputFormats();
const OutputFormatInfo& outputFormatInfo(OutputFormat format);
// The format with that name; null for none.
const OutputFormatInfo* outputFormatNamed(std::string_view name);
// The format whose extension ends `path`, in any case ("x.PNG" is PNG); null for none.
const OutputFormatInfo* outputFormatOfFile(std::string_view path);
// The names joined for a message: "svg, json, pdf or png".
std::string outputFormatNames();
// The printed formats' names in capitals for a message: "PDF and PNG".
std::string printedFormatNames();

} // namespace quorvane::host
