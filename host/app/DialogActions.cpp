#include "app/DialogActions.h"

#include "hostapi/suites/ADMTypes.h"
#include "plugins/ParameterRecord.h"
#include "text/EchoedInput.h"

#include <charconv>
#include <string_view>

namespace quorvane::host {
namespace {

ScriptAction click(int32_t item, std::string where) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::Click;
  action.item = item;
  action.where = std::move(where);
  return action;
}

ScriptAction choosePreset(const std::string& preset, int32_t item) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::Choose;
  action.item = item;
  action.where = "--preset " + escapedInput(preset);
  // An index is used as typed, so that one past the list is reported as the number typed; one
  // too long for any list is looked up as text, which no entry has either.
  const std::optional<ScriptNumber> number = parseScriptNumber(preset);
  std::string_view digits = preset;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    digits.remove_prefix(1); // only "-0" and its kin are whole and not below 0
  uint64_t index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (number && number->whole && number->value >= 0 && ec == std::errc() &&
      end == digits.data() + digits.size())
    action.entry = index;
  else
    action.entryText = preset;
  return action;
}

// One --set as a value typed into the field's item; the reason when it cannot be.
std::optional<std::string> enterSetting(const std::string& setting, const RecordLayout& layout,
                                        ScriptAction& action) {
  const size_t equals = setting.find('=');
  if (equals == std::string::npos || equals == 0)
    return std::string("expected FIELD=VALUE");
  const std::string name = setting.substr(0, equals);
  const std::string value = setting.substr(equals + 1);
  const RecordField* field = layout.field(name);
  if (!field)
    return std::string("unknown field");
  if (!field->item)
    return std::string("the field has no dialog item, so it cannot be set");
  if (!parseFieldText(*field, value)) {
    // The range is the item's business; only the reason's first part applies here.
    const std::string problem = *fieldTextProblem(*field, value, 0);
    return problem.substr(0, problem.find(','));
  }
  action.kind = ScriptAction::Kind::Enter;
  action.item = *field->item;
  action.text = value;
  action.where = "--set " + escapedInput(setting);
  return std::nullopt;
}

} // namespace

DialogScript dialogScriptFor(const DialogOptions& options, const RecordLayout& layout,
                             const DialogRoles& roles, std::optional<DialogScript> file) {
  DialogScript script;
  if (options.preset && roles.presets)
    script.actions.push_back(choosePreset(*options.preset, *roles.presets));
  else if (options.preset)
    script.errors.push_back("--preset " + *options.preset + ": " + kNoPresetsList);
  if (options.tumble && roles.tumble)
    script.actions.push_back(click(*roles.tumble, "--tumble"));
  else if (options.tumble)
    script.errors.push_back("--tumble: this plug-in has no Tumble button");
  for (const std::string& setting : options.settings) {
    ScriptAction action;
    if (layout.empty())
      script.errors.push_back("--set " + escapedInput(setting) +
                              ": the plug-in describes no parameter record");
    else if (std::optional<std::string> problem = enterSetting(setting, layout, action))
      script.errors.push_back("--set " + escapedInput(setting) + ": " + *problem);
    else
      script.actions.push_back(std::move(action));
  }
  if (options.shuffle && roles.shuffle)
    script.actions.push_back(click(*roles.shuffle, "--shuffle"));
  else if (options.shuffle)
    script.errors.push_back("--shuffle: this plug-in has no Shuffle button");
  if (!file) {
    script.actions.push_back(click(kHostADMOKItem, "the closing OK"));
    script.endWhere = "the options";
    return script;
  }
  script.actions.insert(script.actions.end(), file->actions.begin(), file->actions.end());
  script.errors.insert(script.errors.end(), file->errors.begin(), file->errors.end());
  script.endWhere = file->endWhere;
  return script;
}

} // namespace quorvane::host
