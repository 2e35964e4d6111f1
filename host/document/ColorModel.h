// Colour model of a new document and the colours that follow from it.
#pragma once

#include "hostapi/HostTypes.h"

#include <cstdint>

namespace quorvane::host {

enum class ColorModel { Cmyk, Rgb, Gray };

// Number of components a colour of this kind carries (grey 1, four-colour 4, three-colour 3,
// every other kind none).
int componentCount(int32_t kind);

// Kinds a document may hold.
bool isKnownColorKind(int32_t kind);

HostColor whiteIn(ColorModel model);
HostColor blackIn(ColorModel model);

// The style of new art in a new print document: white fill, 1 pt black stroke.
HostPathStyle newArtStyle(ColorModel model);

} // namespace quorvane::host
