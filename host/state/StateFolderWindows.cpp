#include "state/StateStore.h"

#include "files/Environment.h"
#include "files/Utf8Path.h"

namespace quorvane::host {

std::optional<std::filesystem::path> defaultStateFolder() {
  const std::optional<std::string> local = environmentVariable("LOCALAPPDATA");
  if (!local)
    return std::nullopt;
  const std::filesystem::path folder = pathFromUtf8(*local);
  // A relative one would put the state wherever the program happens to run.
  if (!folder.is_absolute())
    return std::nullopt;
  return folder / "Quorvane";
}

std::string missingStateFolderReason() {
  return "LOCALAPPDATA is not set to an absolute path";
}

} // namespace quorvane::host
