// Colour runs across a family of paths: each routine recolours one path's fill or stroke by its
// position i in a family of count n.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

enum ColorMode : int32_t {
  kColorIgnore = 0,
  kToWhite = 1,
  kToBlack = 2,
  kRandomColors = 3,
  kRandomSwatches = 4,
  kToWhiteMidpoint = 5,
  kToSwatch = 6,
  kToHalfColor = 7,
  kToInverted = 8,
  kAlternateWhite = 9,
  kAlternateBlack = 10,
  kAlternateSwatch = 11,
  kAlternateInverted = 12,
  kToHalfColorInverted = 13,
  kTenPercentReduction = 14,
};

void filloptions(int32_t mode, HostArtHandle art, int32_t swatchCount, int32_t swatchPosition,
                 int32_t half, int32_t i, int32_t n);
void strokeoptions(int32_t mode, HostArtHandle art, int32_t swatchCount, int32_t swatchPosition,
                   int32_t half, int32_t i, int32_t n);

// The swatch a requested position stands for: clamped to 0..count, and positions 0 and 1 (the
// "[None]" and "[Registration]" swatches) moved to 2.
int32_t ResolveSwatchPosition(int32_t position, int32_t swatchCount);
