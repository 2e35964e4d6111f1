// The dialog actions behind `quorvane render`'s options, in the order they run: --preset,
// --tumble, every --set, --shuffle, then the --dialog-script file's actions if one is given,
// else OK. The host knows the filter's dialog only by these item IDs and by the record layout's
// "item" of each field.
#pragma once

#include "dialogs/DialogScript.h"
#include "plugins/PluginResources.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

struct DialogOptions {
  std::optional<std::string> preset; // an entry index, or an entry's text
  bool tumble = false;
  std::vector<std::string> settings; // FIELD=VALUE
  bool shuffle = false;
};

// The script to run. A --set naming an unknown field or one without a dialog item, or whose
// value does not parse for the field's type, is an error ("--set X=Y: reason"); so are the file
// script's errors, which come along. Values outside an item's range are left to the item. A
// --preset, --tumble or --shuffle whose item the plug-in gives no role is an error as well.
DialogScript dialogScriptFor(const DialogOptions& options, const RecordLayout& layout,
                             const DialogRoles& roles, std::optional<DialogScript> file);

// The line for a plug-in whose dialog has no presets list.
inline constexpr const char* kNoPresetsList = "this plug-in has no presets list";

} // namespace quorvane::host
