/*
 * Converts a document colour to 8-bit sRGB with simple device formulas. Each component is clamped
 * to 0..1 and scaled to 0..255 with rounding; kinds without a formula give nothing.
 */
#include "document/ColorConversion.h"

#include <algorithm>
#include <cmath>

namespace quorvane::host {
namespace {

float unit(float v) {
  if (!(v >= 0.0f)) // also NaN
    return 0.0f;
  return std::min(v, 1.0f);
}

uint8_t byte(float light) {
  // 0.5 scales to 127.5, which lround rounds away from zero to 128.
  return static_cast<uint8_t>(std::lround(unit(light) * 255.0f));
}

} // namespace

std::optional<Srgb8> toSrgb(const HostColor& color) {
  const float* c = color.c;
  switch (color.kind) {
  case kHostGrayColor: {
    uint8_t v = byte(1.0f - unit(c[0]));
    return Srgb8{v, v, v};
  }
  case kHostFourColor: {
    float white = 1.0f - unit(c[3]);
    return Srgb8{byte((1.0f - unit(c[0])) * white), byte((1.0f - unit(c[1])) * white),
                 byte((1.0f - unit(c[2])) * white)};
  }
  case kHostThreeColor:
    return Srgb8{byte(c[0]), byte(c[1]), byte(c[2])};
  case kHostRegistrationColor:
    return Srgb8{0, 0, 0};
  default:
    return std::nullopt;
  }
}

} // namespace quorvane::host
