/*
 * Finds the per-user state folder from the environment: XDG_STATE_HOME when it is absolute, else
 * HOME's .local/state, and gives the reason to show when neither yields one.
 */
#include "state/StateStore.h"

#include "files/Environment.h"

namespace quorvane::host {

std::optional<std::filesystem::path> defaultStateFolder() {
  const std::optional<std::string> state = environmentVariable("XDG_STATE_HOME");
  // A relative or empty XDG_STATE_HOME is not absolute, so it falls through to HOME instead of
  // failing.
  if (state && std::filesystem::path(*state).is_absolute())
    return std::filesystem::path(*state) / "quorvane";
  const std::optional<std::string> home = environmentVariable("HOME");
  if (home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "state" / "quorvane";
  return std::nullopt;
}

std::string missingStateFolderReason() {
  return "neither XDG_STATE_HOME nor HOME is set";
}

} // namespace quorvane::host
