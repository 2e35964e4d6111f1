// The Inkscape extension's window (.inx) and the field list its script reads, both made from the
// plug-in's record layout and its surveyed dialog: the tabs are the dialog's pages, every field a
// dialog item edits is a parameter named as in the record, with the item's range, decimals and
// list entries, and the presets list gives the presets by name.
#pragma once

#include "app/DialogSurvey.h"
#include "plugins/PluginResources.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quorvane::host {

inline constexpr std::string_view kInkscapeExtensionId = "quorvane.perspective-grid";
inline constexpr std::string_view kInkscapeExtensionName = "Perspective Grid (Quorvane)";
inline constexpr std::string_view kInkscapeScriptFile = "quorvane_grid.py";

// Every field the window sets, in window order: [{"name", "type": int|real|flag, "default"}].
nlohmann::json inkscapeFields(const RecordLayout& layout, const DialogSurvey& survey);

// The .inx document.
std::string makeInkscapeInx(const RecordLayout& layout, const DialogSurvey& survey);

// "projectionLines2" -> "Projection lines 2", "vp1X" -> "VP1 X": a field's name for people.
std::string fieldTitle(std::string_view name);

} // namespace quorvane::host
