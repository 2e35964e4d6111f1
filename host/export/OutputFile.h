// Writing an export where the user asked: "-" is standard output; a file is written to a
// temporary file beside it, flushed to disk and renamed over it, and the folder is flushed too,
// so the file is either complete or as it was before. A symbolic link is followed, and the file
// it points at replaced. An existing file keeps its permissions. What a rename would destroy is
// written through instead, in place: a device (/dev/null, a terminal), a FIFO, and a file with
// more than one name (hard links). A temporary is named ".qvtmp.XXXXXX"; one that a stopping
// signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) interrupts is removed, and the next write into the
// same folder removes those of ours older than a minute that a killed run left behind.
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
