// Writing a file where the user asked: "-" is standard output; a file is written to a
// temporary file beside it and renamed over it, so the file is either complete or as it was
// before, whatever happens to the program (a crash, a kill, a full disk). A symbolic link is
// followed, and the file it points at replaced. An existing file keeps its permissions. What a
// rename would destroy is written through instead, in place: a device (/dev/null, a terminal), a
// FIFO, and a file with more than one name (hard links). A temporary is named ".qvtmp.XXXXXX"; one
// that a stopping signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) interrupts is removed, and the next
// write into the same folder removes those of ours older than a minute that a killed run left
// behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

// Whether the write also waits for the disk.
enum class Durability {
  // The system writes the file to disk in its own time, as for any program's output: exports,
  // which can be made again. Waiting for the disk took a render longer than all its drawing.
  Atomic,
  // The temporary is flushed to disk before the rename and the folder after it, so that the new
  // file also survives a power cut once the write returns: the saved settings.
  Flushed,
};

// Throws HostError naming the path and the reason; no partial file is left behind.
void writeOutput(const std::string& path, std::string_view data,
                 Durability durability = Durability::Flushed);

// The steps of writing a file, in order.
enum class WriteStep { Create, Write, Flush, Close, Rename, FlushFolder };
// For tests: the next file write fails at `step` as if the system had refused it (EIO); none
// clears it. Applies to one write, on any thread.
void failNextWriteAt(std::optional<WriteStep> step);

} // namespace quorvane::host
