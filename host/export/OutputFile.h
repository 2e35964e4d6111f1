// Writing an export where the user asked: "-" is standard output; a file is written to a
// temporary file beside it and renamed over it, so it is either complete or not there.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::host {

// Throws HostError naming the path and the reason; no partial file is left behind.
void writeOutput(const std::string& path, std::string_view data);

} // namespace quorvane::host
