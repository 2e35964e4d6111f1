/*
 * Finds the user's Inkscape extensions folder from the environment on POSIX systems.
 */
#include "app/InkscapeCommand.h"

#include "files/Environment.h"

namespace quorvane::host {

std::optional<std::filesystem::path> inkscapeExtensionsFolder() {
  // The variables are tried in order, and the first one that is set and non-empty wins. For
  // example, XDG_CONFIG_HOME=/x gives /x/inkscape/extensions unless INKSCAPE_PROFILE_DIR is set.
  for (const auto& [variable, below] : {std::pair{"INKSCAPE_PROFILE_DIR", "extensions"},
                                        std::pair{"XDG_CONFIG_HOME", "inkscape/extensions"},
                                        std::pair{"HOME", ".config/inkscape/extensions"}}) {
    const std::optional<std::string> value = environmentVariable(variable);
    if (value && !value->empty())
      return std::filesystem::path(*value) / below;
  }
  return std::nullopt;
}

} // namespace quorvane::host
