// One `--set FIELD=VALUE` from the command line, split at the first '=' as the command line
// does: the dialog script it turns into, and setField on a record. A value that setField takes
// must leave a record that checkRecord (and so the state file) accepts, reading back as parsed.
#include "FuzzSupport.h"

#include "app/DialogActions.h"
#include "plugins/ParameterRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

double storedValue(const host::RecordField& field, const std::vector<std::byte>& block) {
  if (field.type == host::FieldType::Real) {
    float v;
    std::memcpy(&v, block.data() + field.offset, 4);
    return v;
  }
  int32_t v;
  std::memcpy(&v, block.data() + field.offset, 4);
  return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string setting(reinterpret_cast<const char*>(data), size);
  const host::RecordLayout& layout = fuzz::recordLayout();

  host::DialogOptions options;
  options.settings.push_back(setting);
  const host::DialogScript script = host::dialogScriptFor(options, layout, {}, std::nullopt);
  // The setting's action and the closing OK, or one error and the closing OK.
  const bool taken = script.errors.empty() && script.actions.size() == 2;
  fuzz::expect(taken || (script.errors.size() == 1 && script.actions.size() == 1),
               "a --set gave neither one action nor one error");

  const size_t equals = setting.find('=');
  if (equals == std::string::npos) {
    fuzz::expect(!taken, "a --set without '=' became an action");
    return 0;
  }
  const std::string name = setting.substr(0, equals);
  const std::string text = setting.substr(equals + 1);
  const host::RecordField* field = layout.field(name);
  fuzz::expect(!taken || (field && field->item && host::parseFieldText(*field, text)),
               "a --set became an action without a field, an item or a value");
  for (const int32_t swatches : {0, 5}) {
    std::vector<std::byte> block(layout.size);
    host::writeDefaults(layout, block);
    fuzz::expect(!host::checkRecord(layout, block, 5).has_value(), "the defaults are refused");
    const std::vector<std::byte> before = block;
    const std::optional<std::string> problem = host::setField(layout, block, name, text, swatches);
    if (!field) {
      fuzz::expect(problem == "unknown field", "an unknown field was not reported as such");
      continue;
    }
    const std::optional<double> parsed = host::parseFieldText(*field, text);
    fuzz::expect(parsed.has_value() != host::fieldTextProblem(*field, text, swatches).has_value(),
                 "parseFieldText and fieldTextProblem disagree");
    if (problem) {
      fuzz::expect(block == before, "a refused value changed the record");
      continue;
    }
    fuzz::expect(parsed.has_value(), "setField took a value parseFieldText refuses");
    // The field alone: the defaults of the others need not suit this swatch count.
    const host::RecordLayout alone{layout.size, {*field}};
    fuzz::expect(!host::checkRecord(alone, block, swatches).has_value(),
                 "setField took a value that checkRecord refuses");
    const double stored = storedValue(*field, block);
    const double expected = field->type == host::FieldType::Real
                                ? static_cast<double>(static_cast<float>(*parsed))
                                : *parsed;
    fuzz::expect(stored == expected, "the stored value is not the parsed one");
  }
  return 0;
}
