#include "files/FileMove.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane::host {

FileMove moveToUnusedName(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A hard link cannot replace a name that exists; the old name then goes.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST)
      return {FileMove::Outcome::NameTaken, {}};
    return {FileMove::Outcome::Failed, std::strerror(errno)};
  }
  if (::unlink(from.c_str()) != 0)
    return {FileMove::Outcome::Failed, std::strerror(errno)};
  return {FileMove::Outcome::Moved, {}};
}

} // namespace quorvane::host
