// Host result codes as people read them.
#pragma once

#include "hostapi/HostTypes.h"

#include <string>

namespace quorvane::host {

// "'S!Fd'" for a four-character code of printable characters, else the decimal number.
std::string describeResult(HostErr result);

} // namespace quorvane::host
