// An Adobe Swatch Exchange file given with --swatches: any bytes. A refusal is a PaletteError
// naming the file; anything else thrown is a finding. What is read is swatches of a known model
// with components from 0 to 1, named in valid UTF-8.
#include "FuzzSupport.h"

#include "palettes/PaletteFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using namespace quorvane;

namespace {

bool validUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump(); // the strict writer throws on bad UTF-8
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    for (const host::Swatch& swatch : host::parseAse(std::span(data, size), "fuzz.ase")) {
      fuzz::expect(!swatch.name.empty(), "a swatch without a name");
      fuzz::expect(validUtf8(swatch.name), "a swatch name that is not valid UTF-8");
      int components = 0;
      if (swatch.color.kind == kHostThreeColor)
        components = 3;
      else if (swatch.color.kind == kHostFourColor)
        components = 4;
      else if (swatch.color.kind == kHostGrayColor)
        components = 1;
      fuzz::expect(components > 0, "a swatch of an unknown colour model");
      for (int i = 0; i < components; ++i)
        fuzz::expect(swatch.color.c[i] >= 0.0f && swatch.color.c[i] <= 1.0f,
                     "a colour value outside 0 to 1");
    }
  } catch (const host::PaletteError& error) {
    fuzz::expect(std::string_view(error.what()).starts_with("fuzz.ase: "),
                 "an error that does not start with the file's name");
  }
  return 0;
}
