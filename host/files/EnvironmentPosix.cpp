/*
 * Copies getenv's value into a string, or gives none when the variable is unset.
 */
#include "files/Environment.h"

#include <cstdlib>

namespace quorvane::host {

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value)
    return std::nullopt;
  return std::string(value);
}

} // namespace quorvane::host
