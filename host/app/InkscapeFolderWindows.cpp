/*
 * Finds the user's Inkscape extensions folder from the environment on Windows.
 */
#include "app/InkscapeCommand.h"

#include "files/Environment.h"
#include "files/Utf8Path.h"

namespace quorvane::host {

std::optional<std::filesystem::path> inkscapeExtensionsFolder() {
  // INKSCAPE_PROFILE_DIR wins over APPDATA. An empty value counts as unset, and both are read as
  // UTF-8 paths.
  if (const auto profile = environmentVariable("INKSCAPE_PROFILE_DIR");
      profile && !profile->empty())
    return pathFromUtf8(*profile) / "extensions";
  if (const auto roaming = environmentVariable("APPDATA"); roaming && !roaming->empty())
    return pathFromUtf8(*roaming) / "inkscape" / "extensions";
  return std::nullopt;
}

} // namespace quorvane::host
