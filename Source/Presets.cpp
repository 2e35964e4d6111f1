/*
 * Holds the preset table and the resets behind the presets list. Applying a preset first resets
 * the record's table rows marked for presets, then writes up to four field changes; the list
 * callback then pushes the record back into the dialog items and notifies the active page. Preset
 * names come from the same table, so their order is the list's index order and the index kept in
 * the record.
 */
#include "Presets.h"

#include "DialogItems.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GridParamsTable.h"
#include "GyreFilterSuites.h"

namespace {

// One change a preset makes: a real or an integer field and its value.
struct Change {
  // Exactly one of the two member pointers is set; ApplyPreset writes through real when it is
  // non-null and through integer otherwise, narrowing the double to the field's type.
  float GridParams::*real;
  int32_t GridParams::*integer;
  double value;
};
constexpr Change R(float GridParams::*field, double value) {
  return {field, nullptr, value};
}
constexpr Change I(int32_t GridParams::*field, double value) {
  return {nullptr, field, value};
}

struct Preset {
  const char* name;
  // Only the first count changes are used; unlisted slots are value-initialised with both pointers
  // null, so count must not exceed the listed changes.
  std::array<Change, 4> changes;
  int count;
};

using P = GridParams;
// Grid type 1 is two-point; each preset whose name starts with a 2 lists this change first.
constexpr Change kTwoPoint = I(&P::gridType, 1);

// clang-format off
const Preset kPresets[kPresetCount] = {
    {" 1 Reset", {}, 0},
    {" 1 Squared ", {R(&P::gridWidth, 300), R(&P::gridHeight, 300), R(&P::vp1X, 150), R(&P::vp1Y, 150)}, 4},
    {" 1 Viewport/Projection match ", {R(&P::convergence, 77)}, 1},
    {" 1 Intense view ", {I(&P::frames, 30), R(&P::convergence, 96), I(&P::scaleLineWidth, 1), R(&P::lineWidth, 4)}, 4},
    {" 1 Scale lines to vanishing point ", {I(&P::scaleLineWidth, 1), I(&P::frames, 30)}, 2},
    {" 1 More vertical projection lines than horizontally ", {I(&P::projectionLines, 25)}, 1},
    {" 1 45 Degree perspective ", {R(&P::rotation, 45)}, 1},
    {" 1 Only projection lines ", {I(&P::projectionLines, 20), I(&P::projectionLines2, 20), I(&P::frames, 0)}, 3},
    {" 1 Only projection lines (outwards) ", {I(&P::projectionLines, 20), I(&P::projectionLines2, 20), I(&P::frames, 0), R(&P::projectionCutoff, 140)}, 4},
    {" 1 Guidelines ", {I(&P::guidesInsteadOfPaths, 1)}, 1},
    {" 1 Put on a new layer ", {I(&P::templateLayer, 1)}, 1},
    {" 1 Zoom to the right ", {R(&P::vp1X, 600), I(&P::frames, 20)}, 2},
    {" 1 Zoom to the ground ", {R(&P::vp1Y, 0), I(&P::frames, 20)}, 2},
    {" 1 Minimal projection lines ", {I(&P::projectionLines, 1), I(&P::projectionLines2, 1), I(&P::frames, 20)}, 3},
    {" 1 All the way ", {R(&P::projectionCutoff, 0), R(&P::convergence, 77)}, 2},
    {" 1 Basic pattern tile ", {I(&P::patternMode, 3)}, 1},
    {" 2 Reset", {kTwoPoint}, 1},
    {" 2 Close VPs", {kTwoPoint, R(&P::vp1X, 100), R(&P::vp2X, -100)}, 3},
    {" 2 Distant VPs", {kTwoPoint, R(&P::vp1X, 700), R(&P::vp2X, -700)}, 3},
    {" 2 Corner block", {kTwoPoint, R(&P::vp1X, 700), R(&P::vp2X, -100)}, 3},
    {" 2 Rotated 45", {kTwoPoint, R(&P::rotation, 45)}, 2},
    {" 2 Intense projection lines", {kTwoPoint, I(&P::projectionLines, 30)}, 2},
    {" 2 Reach the horizon", {kTwoPoint, R(&P::projectionCutoff, 0), R(&P::convergence, 70)}, 3},
    {" 2 Minimal projection lines", {kTwoPoint, I(&P::projectionLines, 1)}, 2},
    {" 2 Verticals only", {kTwoPoint, I(&P::frames, 30), I(&P::projectionLines, 1)}, 3},
    {" 2 Outward", {kTwoPoint, R(&P::projectionCutoff, 200), R(&P::convergence, 110)}, 3},
    {" 2 Looking up", {kTwoPoint, R(&P::startX, 100), R(&P::startY, 120)}, 3},
    {" 2 5pt grid", {kTwoPoint, R(&P::lineWidth, 5)}, 2},
    {" 2 Random colored lines", {kTwoPoint, I(&P::frameStrokeMode, 3), I(&P::templateLayer, 1)}, 3},
    {" 2 Place on a new layer", {kTwoPoint, I(&P::templateLayer, 1)}, 2},
    {" 2 Uphill", {kTwoPoint, R(&P::vp1Y, 600), R(&P::vp2Y, 0)}, 3},
    {" 2 Smaller grid", {kTwoPoint, R(&P::gridHeight, 200)}, 2},
    {" 2 Anyone for tennis", {kTwoPoint, R(&P::gridHeight, 200), R(&P::startY, 700)}, 3},
    {" 2 Scaled to the centre", {kTwoPoint, I(&P::scaleLineWidth, 1)}, 2},
    {" 2 No verticals", {kTwoPoint, I(&P::frames, 1), I(&P::projectionLines, 20)}, 3},
    {" 2 Basic pattern tile ", {kTwoPoint, I(&P::patternMode, 3)}, 2},
    {" 1 Pseudo Flat perspective grid ", {R(&P::gridHeight, 1), I(&P::projectionLines, 9), I(&P::projectionLines2, 0)}, 3},
};
// clang-format on

std::array<const char*, kPresetCount> MakeNames() {
  std::array<const char*, kPresetCount> names{};
  for (int32_t i = 0; i < kPresetCount; ++i) {
    names[static_cast<size_t>(i)] = kPresets[i].name;
  }
  return names;
}

} // namespace

const std::array<const char*, kPresetCount>& PresetNames() {
  // Built once on first call and kept for the program's life, so every caller gets the same array.
  static const std::array<const char*, kPresetCount> names = MakeNames();
  return names;
}

namespace {

// Rows marked PresetsAndTumble are always reset and rows marked Presets only when presetsOnlyToo
// is set, each to its table default through WriteField.
void ResetRows(GridParams& params, bool presetsOnlyToo) {
  for (const GridParamsField& field : kGridParamsFields) {
    if (field.reset == ResetBy::PresetsAndTumble ||
        (presetsOnlyToo && field.reset == ResetBy::Presets)) {
      WriteField(params, field, field.defaultValue);
    }
  }
}

} // namespace

void ApplyGridReset(GridParams& params) {
  ResetRows(params, false);
}

void ApplyPresetReset(GridParams& params) {
  ResetRows(params, true);
}

void ApplyPreset(GridParams& params, int32_t index) {
  // The reset runs before the range check, so an out-of-range index still leaves the record reset,
  // just as the " 1 Reset" preset with no changes does.
  ApplyPresetReset(params);
  if (index < 0 || index >= kPresetCount) {
    return;
  }
  const Preset& preset = kPresets[index];
  // For " 2 Close VPs": after the reset, gridType becomes 1, vp1X 100 and vp2X -100.
  for (int c = 0; c < preset.count; ++c) {
    const Change& change = preset.changes[static_cast<size_t>(c)];
    if (change.real != nullptr) {
      params.*change.real = static_cast<float>(change.value);
    } else {
      params.*change.integer = static_cast<int32_t>(change.value);
    }
  }
}

void DlgPresetButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  sADMItem->DefaultNotify(item, notifier);
  // After the default handling, the chosen entry's ID is taken as the preset index, since FillList
  // numbered the entries by position.
  params.presetIndex = ChosenEntry(dialog, dialog::kPresets, params.presetIndex);
  ApplyPreset(params, params.presetIndex);
  // The record is written back into the items, and notifying the active page then redraws the
  // preview from it.
  RefreshDialog(dialog, params);
  NotifyActivePage(dialog, params.activePage);
}
