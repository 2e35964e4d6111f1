// The document as PDF or PNG, drawn with cairo. Guides and template layers do not print, as in
// the host application: they are left out unless asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/Document.h"
#include "export/PngSize.h"

namespace quorvane::host {

struct PrintOptions {
  double dpi = 72.0;             // PNG only: pixels per inch (72 gives one pixel per point)
  bool includeGuides = false;    // draw guides, in the guide colour
  bool includeTemplates = false; // draw template layers, dimmed
};

// Throw HostError, in one line, when cairo fails (out of memory) or the PNG would be too large
// (checked before anything is drawn).
std::string writePdf(const Document& document, const PrintOptions& options);
std::string writePng(const Document& document, const PrintOptions& options);

} // namespace quorvane::host
