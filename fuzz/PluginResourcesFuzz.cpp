// A plug-in module's resource document: any text, as a module from elsewhere may carry. A
// refusal is a HostError; anything else thrown is a finding. A record layout that is accepted
// is then used as the host uses it: defaults written, the record checked and shown, and fields
// set from text, where a value setField takes must pass checkRecord and read back as parsed.
#include "FuzzSupport.h"

#include "plugins/HostError.h"
#include "plugins/ParameterRecord.h"
#include "plugins/PluginResources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace quorvane;

namespace {

std::string text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Values a person may type for the field: its bounds and the edges of the stored types.
std::vector<std::string> probes(const host::RecordField& field) {
  std::vector<std::string> out = {"0",          "1",           "-1",           "2147483647",
                                  "2147483648", "-2147483649", "3.4028235e38", "3.5e38",
                                  "-3.5e38",    "1e300",       "0.1"};
  for (const std::optional<double>& bound : {field.min, field.max, field.defaultValue})
    if (bound)
      out.push_back(text(*bound));
  return out;
}

void useLayout(const host::RecordLayout& layout) {
  std::vector<std::byte> block(layout.size);
  host::writeDefaults(layout, block);
  (void)host::checkRecord(layout, block, 5);
  (void)host::recordToJson(layout, block)
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Each field alone, so that the others' defaults do not decide the check.
  const size_t fields = std::min<size_t>(layout.fields.size(), 8);
  for (size_t i = 0; i < fields; ++i) {
    const host::RecordField& field = layout.fields[i];
    const host::RecordLayout alone{layout.size, {field}};
    for (const std::string& value : probes(field)) {
      std::fill(block.begin(), block.end(), std::byte{0});
      if (host::setField(alone, block, field.name, value, 5))
        continue;
      fuzz::expect(!host::checkRecord(alone, block, 5).has_value(),
                   "setField took a value that checkRecord refuses");
      const double parsed = *host::parseFieldText(field, value);
      double stored = 0.0;
      if (field.type == host::FieldType::Real) {
        float v;
        std::memcpy(&v, block.data() + field.offset, 4);
        stored = v;
        fuzz::expect(stored == static_cast<double>(static_cast<float>(parsed)),
                     "the stored real is not the parsed one");
      } else {
        int32_t v;
        std::memcpy(&v, block.data() + field.offset, 4);
        fuzz::expect(v == parsed, "the stored integer is not the parsed one");
      }
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string document(reinterpret_cast<const char*>(data), size);
  host::PluginResources resources;
  try {
    resources = host::parsePluginResources(document, "fuzz.aip");
  } catch (const host::HostError& error) {
    fuzz::expect(std::string_view(error.what()).starts_with("fuzz.aip: "),
                 "an error that does not name the module");
    return 0;
  }
  (void)resources.property("pinm");
  for (const auto& [id, list] : resources.stringLists)
    (void)resources.indexString(id, static_cast<int32_t>(list.size()));
  useLayout(resources.filterParameters);
  return 0;
}
