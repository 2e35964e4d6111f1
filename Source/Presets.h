// Ready-made grids: each starts from the preset reset and changes a few fields.
#pragma once

#include <array>
#include <cstdint>

#include "GridParams.h"

inline constexpr int32_t kPresetCount = 37;

// The presets popup's entries, by index (= ID = presetIndex).
const std::array<const char*, kPresetCount>& PresetNames();

// The defaults of the fields both the presets and Tumble reset (the field table's reset column):
// frame, vanishing points, counts, angles, widths, the four random options, colour runs,
// pattern, offsets and the ip centre and pulls; previewPresent 0.
void ApplyGridReset(GridParams& params);
// The presets' reset: the grid reset plus the grid type, the check boxes, the opacities and the
// units. The zoom, the page, the run flag, the preview switch and the dialog position are kept.
void ApplyPresetReset(GridParams& params);
// The reset, then the preset's own changes; an index outside the list applies the reset only.
void ApplyPreset(GridParams& params, int32_t index);
