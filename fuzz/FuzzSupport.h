// What the fuzz targets share: a failed expectation is a finding, and the parameter layout the
// record readers are fuzzed against.
#pragma once

#include "plugins/PluginResources.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quorvane::fuzz {

// A broken property: libFuzzer (or the replay) stops here and keeps the input.
inline void expect(bool holds, std::string_view what) {
  if (holds)
    return;
  std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// A filter's record as plug-ins describe it: bounded and unbounded integers, reals with whole
// and with fractional bounds, a flag, a swatch position and a field the dialog does not show.
inline const host::RecordLayout& recordLayout() {
  static const host::RecordLayout layout = host::parsePluginResources(
                                               R"({"filterParameters": {"size": 28, "fields": [
        {"name": "frames", "offset": 0, "type": "int", "default": 19, "item": 15,
         "min": 0, "max": 300},
        {"name": "rotation", "offset": 4, "type": "real", "default": 0, "item": 17,
         "min": -360, "max": 360, "decimals": 2},
        {"name": "vpAsGuide", "offset": 8, "type": "flag", "default": 1, "item": 43},
        {"name": "lineWidth", "offset": 12, "type": "real", "default": 1, "item": 18},
        {"name": "frameFillParam", "offset": 16, "type": "int", "default": 2, "item": 20,
         "min": 0, "maxIsSwatchCount": true},
        {"name": "dialogLeft", "offset": 20, "type": "int"},
        {"name": "fade", "offset": 24, "type": "real", "default": 0.2, "item": 36,
         "min": 0.1, "max": 0.3}]}})",
                                               "fuzz layout")
                                               .filterParameters;
  return layout;
}

} // namespace quorvane::fuzz
