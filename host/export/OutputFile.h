// Writing an export where the user asked: "-" is standard output; a file is written to a
// temporary file beside it, flushed to disk and renamed over it, and the folder is flushed too,
// so the file is either complete or as it was before.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::host {

// Throws HostError naming the path and the reason; no partial file is left behind.
void writeOutput(const std::string& path, std::string_view data);

} // namespace quorvane::host
