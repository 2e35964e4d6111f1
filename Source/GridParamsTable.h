// One table describes every field of the parameter record: its name, type, default, dialog item
// and range. The defaults, the resource that lets the host set fields by name, and the checks
// of the record's layout all come from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "DialogItems.h"
#include "GridParams.h"

enum class FieldType { Int, Real, Flag };

// How the dialog shows a field: a number field, a check box, a popup whose entry IDs are the
// values, an item with a procedure of its own (the zoom field, the presets popup), or no item.
enum class Binding { None, Number, Check, List, Own };

// Which resets write the field's default: none (kept), only the presets' reset, or both the
// presets' reset and Tumble's.
enum class ResetBy { None, Presets, PresetsAndTumble };

struct GridParamsField {
  const char* name;
  FieldType type;
  std::size_t offset;
  bool hasDefault;
  double defaultValue;
  dialog::Item item; // dialog item that edits the field; kNoItem for none
  Binding binding;
  bool hasRange; // the item bounds the value
  double min;
  double max;
  bool maxIsSwatchCount; // the upper bound is the document's swatch count
  int32_t decimals;      // decimal places shown by a real item; -1 the host's default
  ResetBy reset;
};

#define QV_FIELD(field, type, hasDefault, def, item, binding, hasRange, lo, hi, swatchMax,         \
                 decimals, reset)                                                                  \
  GridParamsField {                                                                                \
#field, FieldType::type, offsetof(GridParams, field), hasDefault, def, dialog::item,           \
        Binding::binding, hasRange, lo, hi, swatchMax, decimals, ResetBy::reset                    \
  }
// Real values shown with two decimals unless a row says otherwise.
#define QV_REAL(field, def, item, lo, hi, reset)                                                   \
  QV_FIELD(field, Real, true, def, item, Number, true, lo, hi, false, 2, reset)
#define QV_INT(field, def, item, lo, hi, reset)                                                    \
  QV_FIELD(field, Int, true, def, item, Number, true, lo, hi, false, 0, reset)
#define QV_LIST(field, def, item, lo, hi, reset)                                                   \
  QV_FIELD(field, Int, true, def, item, List, true, lo, hi, false, 0, reset)
#define QV_CHECK(field, def, item, reset)                                                          \
  QV_FIELD(field, Flag, true, def, item, Check, true, 0, 1, false, 0, reset)
#define QV_SWATCH(field, def, item, reset)                                                         \
  QV_FIELD(field, Int, true, def, item, Number, true, 0, 0, true, 0, reset)
#define QV_STATE(field, type, hasDefault, def, reset)                                              \
  QV_FIELD(field, type, hasDefault, def, kNoItem, None, false, 0, 0, false, 0, reset)

// clang-format off
inline constexpr std::array<GridParamsField, 63> kGridParamsFields = {
    QV_STATE(previewEnabled, Flag, true, 1, None),
    QV_FIELD(viewZoom, Real, true, 100.0, kViewZoom, Own, true, 1, 500, false, 2, None),
    QV_REAL(startX, 0.0, kStartX, -500000, 500000, PresetsAndTumble),
    QV_REAL(startY, 0.0, kStartY, -500000, 500000, PresetsAndTumble),
    QV_REAL(gridHeight, 600.0, kGridHeight, 1, 500000, PresetsAndTumble),
    QV_REAL(vp1X, 250.0, kVP1X, -500000, 500000, PresetsAndTumble),
    QV_REAL(vp1Y, 300.0, kVP1Y, -500000, 500000, PresetsAndTumble),
    QV_REAL(vp2X, -250.0, kVP2X, -500000, 500000, PresetsAndTumble),
    QV_REAL(vp2Y, 300.0, kVP2Y, -500000, 500000, PresetsAndTumble),
    QV_REAL(projectionCutoff, 6.0, kProjectionCutoff, -300, 300, PresetsAndTumble),
    QV_REAL(convergence, 85.0, kConvergence, 2, 200, PresetsAndTumble),
    QV_REAL(rotation, 0.0, kRotation, -360, 360, PresetsAndTumble),
    QV_FIELD(lineWidth, Real, true, 1.0, kLineWidth, Number, false, 0, 0, false, 2, PresetsAndTumble),
    QV_LIST(units, 0, kUnits, 0, 4, Presets),
    QV_LIST(patternMode, 0, kPatternMode, 0, 15, PresetsAndTumble),
    QV_FIELD(activePage, Int, true, 1, kNoItem, None, true, 1, 6, false, 0, None),
    QV_INT(projectionLines, 10, kProjectionLines, 0, 200, PresetsAndTumble),
    QV_INT(frames, 19, kFrames, 0, 300, PresetsAndTumble),
    QV_FIELD(presetIndex, Int, true, 0, kPresets, Own, true, 0, 36, false, 0, None),
    QV_LIST(gridType, 0, kGridType, 0, 1, Presets),
    QV_CHECK(randomOpacity, 0, kRandomOpacity, PresetsAndTumble),
    QV_CHECK(randomInOut, 0, kRandomInOut, PresetsAndTumble),
    QV_CHECK(vpAsGuide, 1, kVPAsGuide, Presets),
    QV_CHECK(randomCreate, 0, kRandomCreate, PresetsAndTumble),
    QV_CHECK(templateLayer, 0, kTemplateLayer, Presets),
    QV_CHECK(guidesInsteadOfPaths, 0, kGuidesInsteadOfPaths, Presets),
    QV_CHECK(showVanishingPoint, 1, kShowVanishingPoint, Presets),
    QV_CHECK(rotateAroundVP, 1, kRotateAroundVP, Presets),
    QV_CHECK(randomWidth, 0, kRandomWidth, PresetsAndTumble),
    QV_CHECK(scaleLineWidth, 0, kScaleLineWidth, Presets),
    QV_CHECK(linkVPToStart, 0, kLinkVPToStart, Presets),
    QV_LIST(frameFillMode, 0, kFrameFillMode, 0, 14, PresetsAndTumble),
    QV_SWATCH(frameFillParam, 2, kFrameFillParam, PresetsAndTumble),
    QV_LIST(frameStrokeMode, 0, kFrameStrokeMode, 0, 14, PresetsAndTumble),
    QV_SWATCH(frameStrokeParam, 2, kFrameStrokeParam, PresetsAndTumble),
    QV_INT(frameFillCount, 0, kFrameFillCount, 0, 1000, PresetsAndTumble),
    QV_INT(frameStrokeCount, 0, kFrameStrokeCount, 0, 1000, PresetsAndTumble),
    QV_LIST(lineFillMode, 0, kLineFillMode, 0, 14, PresetsAndTumble),
    QV_SWATCH(lineFillParam, 2, kLineFillParam, PresetsAndTumble),
    QV_LIST(lineStrokeMode, 0, kLineStrokeMode, 0, 14, PresetsAndTumble),
    QV_SWATCH(lineStrokeParam, 2, kLineStrokeParam, PresetsAndTumble),
    QV_INT(lineFillCount, 0, kLineFillCount, 0, 1000, PresetsAndTumble),
    QV_INT(lineStrokeCount, 0, kLineStrokeCount, 0, 1000, PresetsAndTumble),
    QV_FIELD(opacity1, Real, true, 100.0, kOpacity1, Number, true, 0, 100, false, -1, Presets),
    QV_FIELD(opacity2, Real, true, 100.0, kOpacity2, Number, true, 0, 100, false, -1, Presets),
    QV_REAL(inAmount, 0.0, kInAmount, -1000, 1000, PresetsAndTumble),
    QV_REAL(outAmount, 0.0, kOutAmount, -1000, 1000, PresetsAndTumble),
    QV_REAL(ipCenterX, 250.0, kIpCenterX, -50000, 500000, PresetsAndTumble),
    QV_REAL(ipCenterY, 300.0, kIpCenterY, -500000, 500000, PresetsAndTumble),
    QV_REAL(ipFactor1, 0.0, kIpFactor1, -1000, 1000, PresetsAndTumble),
    QV_REAL(ipFactor2, 0.0, kIpFactor2, -1000, 1000, PresetsAndTumble),
    QV_INT(projectionLines2, 10, kProjectionLines2, 0, 200, PresetsAndTumble),
    QV_REAL(gridWidth, 600.0, kGridWidth, 1, 500000, PresetsAndTumble),
    QV_CHECK(frameAndVPLocked, 0, kFrameAndVPLocked, Presets),
    QV_CHECK(overlayGrill, 0, kOverlayGrill, Presets),
    QV_CHECK(linkFrameSize, 0, kLinkFrameSize, Presets),
    QV_STATE(runFromFilter, Flag, false, 0, None),
    QV_STATE(previewPresent, Flag, true, 0, PresetsAndTumble),
    QV_STATE(dialogLeft, Int, false, 0, None),
    QV_STATE(dialogTop, Int, false, 0, None),
    QV_STATE(dialogRight, Int, false, 0, None),
    QV_STATE(dialogBottom, Int, false, 0, None),
    QV_STATE(dialogBoundsSaved, Flag, true, 0, None),
};
// clang-format on

#undef QV_FIELD
#undef QV_REAL
#undef QV_LIST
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

// Every row binds an item exactly when it names one, no two rows share an item, and every reset
// row has a default to reset to.
consteval bool RowsAreConsistent() {
  for (std::size_t i = 0; i < kGridParamsFields.size(); ++i) {
    const GridParamsField& f = kGridParamsFields[i];
    if ((f.item == dialog::kNoItem) != (f.binding == Binding::None)) {
      return false;
    }
    if ((f.binding == Binding::Check) != (f.type == FieldType::Flag && f.item != dialog::kNoItem)) {
      return false;
    }
    if (f.reset != ResetBy::None && !f.hasDefault) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (f.item != dialog::kNoItem && kGridParamsFields[j].item == f.item) {
        return false;
      }
    }
  }
  return true;
}
static_assert(RowsAreConsistent());

// The field's value as a number (reals widened, integers and flags exactly).
inline double ReadField(const GridParams& params, const GridParamsField& field) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&params) + field.offset;
  if (field.type == FieldType::Real) {
    float value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Stores `value` in the field, as a float or a 32-bit integer by the field's type.
inline void WriteField(GridParams& params, const GridParamsField& field, double value) {
  auto* bytes = reinterpret_cast<unsigned char*>(&params) + field.offset;
  if (field.type == FieldType::Real) {
    const auto real = static_cast<float>(value);
    std::memcpy(bytes, &real, sizeof real);
  } else {
    const auto integer = static_cast<int32_t>(value);
    std::memcpy(bytes, &integer, sizeof integer);
  }
}

// Writes the default of every field that has one; the others keep what the block held.
inline void WriteGridParamsDefaults(GridParams& params) {
  for (const GridParamsField& f : kGridParamsFields) {
    if (f.hasDefault) {
      WriteField(params, f, f.defaultValue);
    }
  }
}
