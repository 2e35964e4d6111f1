// Conversion of document colours to sRGB for display and export.
#pragma once

#include "hostapi/HostTypes.h"

#include <cstdint>
#include <optional>

namespace quorvane::host {

struct Srgb8 {
  uint8_t r, g, b;
  bool operator==(const Srgb8&) const = default;
};

// Naive device conversion: grey g shows as 1 - g, four-colour as (1 - c)(1 - k) and so on,
// three-colour as is, registration as black. Components are clamped to 0..1 first. No colour
// (and unknown kinds) give nothing.
std::optional<Srgb8> toSrgb(const HostColor& color);

} // namespace quorvane::host
