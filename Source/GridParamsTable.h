// One table describes every field of the parameter record: its name, type, default, dialog item
// and range. The defaults, the resource that lets the host set fields by name, and the checks
// of the record's layout all come from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "GridParams.h"

enum class FieldType { Int, Real, Flag };

struct GridParamsField {
  const char* name;
  FieldType type;
  std::size_t offset;
  bool hasDefault;
  double defaultValue;
  int32_t item;  // dialog item that edits the field; 0 for none
  bool hasRange; // the item bounds the value
  double min;
  double max;
  bool maxIsSwatchCount; // the upper bound is the document's swatch count
  int32_t decimals;      // decimal places shown by a real item; -1 the host's default
};

// Real values shown with two decimals unless a row says otherwise.
#define QV_FIELD(field, type, hasDefault, def, item, hasRange, lo, hi, swatchMax, decimals)        \
  GridParamsField {                                                                                \
#field, FieldType::type, offsetof(GridParams, field), hasDefault, def, item, hasRange, lo, hi, \
        swatchMax, decimals                                                                        \
  }
#define QV_REAL(field, def, item, lo, hi)                                                          \
  QV_FIELD(field, Real, true, def, item, true, lo, hi, false, 2)
#define QV_INT(field, def, item, lo, hi)                                                           \
  QV_FIELD(field, Int, true, def, item, true, lo, hi, false, 0)
#define QV_CHECK(field, def, item) QV_FIELD(field, Flag, true, def, item, true, 0, 1, false, 0)
#define QV_SWATCH(field, def, item) QV_FIELD(field, Int, true, def, item, true, 0, 0, true, 0)
#define QV_STATE(field, type, hasDefault, def)                                                     \
  QV_FIELD(field, type, hasDefault, def, 0, false, 0, 0, false, 0)

inline constexpr std::array<GridParamsField, 63> kGridParamsFields = {
    QV_STATE(previewEnabled, Flag, true, 1),
    QV_REAL(viewZoom, 100.0, 19, 1, 500),
    QV_REAL(startX, 0.0, 4, -500000, 500000),
    QV_REAL(startY, 0.0, 5, -500000, 500000),
    QV_REAL(gridHeight, 600.0, 7, 1, 500000),
    QV_REAL(vp1X, 250.0, 8, -500000, 500000),
    QV_REAL(vp1Y, 300.0, 9, -500000, 500000),
    QV_REAL(vp2X, -250.0, 10, -500000, 500000),
    QV_REAL(vp2Y, 300.0, 11, -500000, 500000),
    QV_REAL(projectionCutoff, 6.0, 12, -300, 300),
    QV_REAL(convergence, 85.0, 16, 2, 200),
    QV_REAL(rotation, 0.0, 17, -360, 360),
    QV_FIELD(lineWidth, Real, true, 1.0, 18, false, 0, 0, false, 2),
    QV_INT(units, 0, 63, 0, 4),
    QV_INT(patternMode, 0, 62, 0, 15),
    QV_FIELD(activePage, Int, true, 1, 0, true, 1, 6, false, 0),
    QV_INT(projectionLines, 10, 13, 0, 200),
    QV_INT(frames, 19, 15, 0, 300),
    QV_INT(presetIndex, 0, 55, 0, 36),
    QV_INT(gridType, 0, 56, 0, 1),
    QV_CHECK(randomOpacity, 0, 47),
    QV_CHECK(randomInOut, 0, 49),
    QV_CHECK(vpAsGuide, 1, 43),
    QV_CHECK(randomCreate, 0, 48),
    QV_CHECK(templateLayer, 0, 39),
    QV_CHECK(guidesInsteadOfPaths, 0, 40),
    QV_CHECK(showVanishingPoint, 1, 41),
    QV_CHECK(rotateAroundVP, 1, 42),
    QV_CHECK(randomWidth, 0, 37),
    QV_CHECK(scaleLineWidth, 0, 38),
    QV_CHECK(linkVPToStart, 0, 50),
    QV_INT(frameFillMode, 0, 58, 0, 14),
    QV_SWATCH(frameFillParam, 2, 20),
    QV_INT(frameStrokeMode, 0, 59, 0, 14),
    QV_SWATCH(frameStrokeParam, 2, 21),
    QV_INT(frameFillCount, 0, 22, 0, 1000),
    QV_INT(frameStrokeCount, 0, 23, 0, 1000),
    QV_INT(lineFillMode, 0, 60, 0, 14),
    QV_SWATCH(lineFillParam, 2, 24),
    QV_INT(lineStrokeMode, 0, 61, 0, 14),
    QV_SWATCH(lineStrokeParam, 2, 25),
    QV_INT(lineFillCount, 0, 26, 0, 1000),
    QV_INT(lineStrokeCount, 0, 27, 0, 1000),
    QV_FIELD(opacity1, Real, true, 100.0, 34, true, 0, 100, false, -1),
    QV_FIELD(opacity2, Real, true, 100.0, 35, true, 0, 100, false, -1),
    QV_REAL(inAmount, 0.0, 28, -1000, 1000),
    QV_REAL(outAmount, 0.0, 29, -1000, 1000),
    QV_REAL(ipCenterX, 250.0, 30, -50000, 500000),
    QV_REAL(ipCenterY, 300.0, 31, -500000, 500000),
    QV_REAL(ipFactor1, 0.0, 32, -1000, 1000),
    QV_REAL(ipFactor2, 0.0, 33, -1000, 1000),
    QV_INT(projectionLines2, 10, 14, 0, 200),
    QV_REAL(gridWidth, 600.0, 6, 1, 500000),
    QV_CHECK(frameAndVPLocked, 0, 44),
    QV_CHECK(overlayGrill, 0, 45),
    QV_CHECK(linkFrameSize, 0, 46),
    QV_STATE(runFromFilter, Flag, false, 0),
    QV_STATE(previewPresent, Flag, true, 0),
    QV_STATE(dialogLeft, Int, false, 0),
    QV_STATE(dialogTop, Int, false, 0),
    QV_STATE(dialogRight, Int, false, 0),
    QV_STATE(dialogBottom, Int, false, 0),
    QV_STATE(dialogBoundsSaved, Flag, true, 0),
};

#undef QV_FIELD
#undef QV_REAL
#undef QV_INT
#undef QV_CHECK
#undef QV_SWATCH
#undef QV_STATE

// The table covers the record field by field, in order, with no gaps.
consteval bool FieldsCoverRecord() {
  for (std::size_t i = 0; i < kGridParamsFields.size(); ++i) {
    if (kGridParamsFields[i].offset != i * 4) {
      return false;
    }
  }
  return kGridParamsFields.size() * 4 == sizeof(GridParams);
}
static_assert(FieldsCoverRecord());

// Writes the default of every field that has one; the others keep what the block held.
inline void WriteGridParamsDefaults(GridParams& params) {
  auto* bytes = reinterpret_cast<unsigned char*>(&params);
  for (const GridParamsField& f : kGridParamsFields) {
    if (!f.hasDefault) {
      continue;
    }
    if (f.type == FieldType::Real) {
      const auto value = static_cast<float>(f.defaultValue);
      std::memcpy(bytes + f.offset, &value, sizeof value);
    } else {
      const auto value = static_cast<int32_t>(f.defaultValue);
      std::memcpy(bytes + f.offset, &value, sizeof value);
    }
  }
}
