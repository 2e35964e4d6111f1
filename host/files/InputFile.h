// Reading a whole file the user points the host at (a swatch file, a dialog script, the state
// file, a plug-in module). Only a regular file is read, and only up to a limit: a FIFO would
// block the host, and a device such as /dev/zero has no end.
#pragma once

#include "plugins/HostError.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorvane::host {

class InputFileError : public HostError {
public:
  enum class Kind { CannotRead, NotAFile, TooLarge };
  InputFileError(Kind kind, const std::string& reason) : HostError(reason), kind_(kind) {}
  Kind kind() const { return kind_; }

private:
  Kind kind_;
};

// The file's bytes. Throws InputFileError with the reason alone (callers name the file): the
// system's reason when it cannot be opened or read, "not a regular file" (checked on the opened
// file, which is opened without waiting for a FIFO's writer), or "larger than LIMIT bytes".
std::string readInputFile(const std::filesystem::path& file, std::uintmax_t limit);

} // namespace quorvane::host
