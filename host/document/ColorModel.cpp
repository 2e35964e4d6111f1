/*
 * Describes document colour kinds: how many components each carries, which kinds are recognised,
 * and the white and black of each colour model. newArtStyle uses that white and black as the fill
 * and stroke of new art.
 */
#include "document/ColorModel.h"

namespace quorvane::host {

int componentCount(int32_t kind) {
  switch (kind) {
  case kHostGrayColor:
    return 1;
  case kHostFourColor:
    return 4;
  case kHostThreeColor:
    return 3;
  default:
    // Registration, no colour and unknown kinds carry no components.
    return 0;
  }
}

bool isKnownColorKind(int32_t kind) {
  return kind == kHostGrayColor || kind == kHostFourColor || kind == kHostRegistrationColor ||
         kind == kHostThreeColor || kind == kHostNoColor;
}

HostColor whiteIn(ColorModel model) {
  switch (model) {
  case ColorModel::Rgb:
    return {kHostThreeColor, {1, 1, 1, 0}};
  case ColorModel::Gray:
    // Grey here is ink coverage, so white is 0 and black is 1; for four-colour, white is all zeros
    // and black is the fourth component alone.
    return {kHostGrayColor, {0, 0, 0, 0}};
  case ColorModel::Cmyk:
    break;
  }
  return {kHostFourColor, {0, 0, 0, 0}};
}

HostColor blackIn(ColorModel model) {
  switch (model) {
  case ColorModel::Rgb:
    return {kHostThreeColor, {0, 0, 0, 0}};
  case ColorModel::Gray:
    return {kHostGrayColor, {1, 0, 0, 0}};
  case ColorModel::Cmyk:
    break;
  }
  return {kHostFourColor, {0, 0, 0, 1}};
}

HostPathStyle newArtStyle(ColorModel model) {
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fillColor = whiteIn(model);
  style.strokePaint = 1;
  style.strokeColor = blackIn(model);
  style.strokeWidth = 1.0f;
  return style;
}

} // namespace quorvane::host
