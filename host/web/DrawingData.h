// The document as the browser draws it: a small table of styles and every path as numbers, so
// that the page decodes it with no parsing and paints it on a canvas.
//
//   {"styles": [{"fill": "#rrggbb"|null, "stroke": "#rrggbb"|null, "width": 1, "opacity": 1,
//                "guide": false, "dimmed": false}, ...],
//    "paths": 65,
//    "data": binary: little-endian float32s}
//
// The data stays binary in the state; how it travels is the transport's (DrawingTransport.h).
//
// The floats are, per path: its style's index, its command count, then the commands, each a
// code followed by its points in page coordinates (y up): 0 move (x y), 1 line (x y), 2 curve
// (x1 y1 x2 y2 x y), 3 close. Paths come bottom first; guides come last, above all art, as the
// SVG writer keeps them. Template layers are dimmed.
#pragma once

#include "document/Document.h"

#include <nlohmann/json.hpp>

namespace quorvane::host {

nlohmann::json drawingData(const Document& document);

} // namespace quorvane::host
