// The document as SVG: artwork points with y flipped over the page height, layers as Inkscape
// layers (template layers locked and dimmed), colours converted to sRGB, guides in a non-printing
// guide style.
#pragma once

#include "document/Document.h"

#include <string>

namespace quorvane::host {

std::string writeSvg(const Document& document);

} // namespace quorvane::host
