// The document as JSON data, for tools and tests:
//   {"page":{"width","height"},"layers":[{"name","template","art":[{"type":"path","closed",
//    "guide","opacity","fill":{"paint","color":{"kind","components"}},"stroke":{"paint",
//    "color":{...},"width"},"segments":[{"anchor":[x,y],"in":[x,y],"out":[x,y],"corner"}]}]}]}
// Art in stacking order, bottom first; "components" holds as many numbers as the colour kind
// has. Numbers are the shortest decimals that read back as the same floats; a non-finite value
// is null.
#pragma once

#include "document/Document.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorvane::host {

std::string writeJson(const Document& document);
// The same document as a JSON value, for tools and tests that read it as data.
nlohmann::json documentToJson(const Document& document);

} // namespace quorvane::host
