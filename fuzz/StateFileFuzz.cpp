// The state file as read back at start-up: any bytes may be in the file. What decodes must be a
// record the plug-in accepts, and must be exactly what encodeState writes for that record.
#include "FuzzSupport.h"

#include "plugins/ParameterRecord.h"
#include "state/StateFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const host::RecordLayout& layout = fuzz::recordLayout();
  auto decoded = host::decodeState(file, "Quorvane", layout);
  if (const auto* why = std::get_if<std::string>(&decoded)) {
    fuzz::expect(!why->empty(), "a refused state file without a reason");
    return 0;
  }
  const std::vector<std::byte>& block = std::get<std::vector<std::byte>>(decoded);
  fuzz::expect(block.size() == layout.size, "a decoded record of the wrong size");
  fuzz::expect(!host::checkRecord(layout, block, std::nullopt).has_value(),
               "a decoded record that checkRecord refuses");
  fuzz::expect(host::encodeState("Quorvane", block) == file,
               "a decoded record re-encodes to other bytes");
  fuzz::expect(host::recordToJson(layout, block).size() == layout.fields.size(),
               "a decoded record whose JSON lacks fields");
  return 0;
}
