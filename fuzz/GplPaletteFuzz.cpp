// A GIMP palette given with --swatches: any text. A refusal is a PaletteError naming the file;
// anything else thrown is a finding. What is read is RGB swatches from 0 to 1 with names.
#include "FuzzSupport.h"

#include "palettes/PaletteFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const host::Swatch& swatch : host::parseGpl(text, "fuzz.gpl")) {
      fuzz::expect(!swatch.name.empty(), "a swatch without a name");
      fuzz::expect(swatch.color.kind == kHostThreeColor, "a GIMP swatch that is not RGB");
      for (int i = 0; i < 3; ++i)
        fuzz::expect(swatch.color.c[i] >= 0.0f && swatch.color.c[i] <= 1.0f,
                     "a colour value outside 0 to 1");
    }
  } catch (const host::PaletteError& error) {
    fuzz::expect(std::string_view(error.what()).starts_with("fuzz.gpl: "),
                 "an error that does not start with the file's name");
  }
  return 0;
}
