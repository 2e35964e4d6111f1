/*
 * Renders a HostErr as its four bytes, high byte first, inside quotes when all four are printable
 * ASCII, else as its decimal value.
 */
#include "plugins/ResultCode.h"

#include <cstdint>

namespace quorvane::host {

std::string describeResult(HostErr result) {
  const auto bits = static_cast<uint32_t>(result);
  std::string code;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>(bits >> shift);
    if (c < 0x20 || c > 0x7e)
      return std::to_string(result);
    code += static_cast<char>(c);
  }
  return "'" + code + "'";
}

} // namespace quorvane::host
