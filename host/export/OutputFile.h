// Writing an export where the user asked: "-" is standard output; a file is written to a
// temporary file beside it, flushed to disk and renamed over it, and the folder is flushed too,
// so the file is either complete or as it was before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

// Throws HostError naming the path and the reason; no partial file is left behind.
void writeOutput(const std::string& path, std::string_view data);

// The steps of writing a file, in order.
enum class WriteStep { Create, Write, Flush, Close, Rename, FlushFolder };
// For tests: the next file write fails at `step` as if the system had refused it (EIO); none
// clears it. Applies to one write, on any thread.
void failNextWriteAt(std::optional<WriteStep> step);

} // namespace quorvane::host
