/*
 * Looks a suite function up by its full name and returns its count, so names and enum values read
 * the same counters.
 */
#include "plugins/CallCounter.h"

#include <stdexcept>
#include <string>

namespace quorvane::host {

// An unknown name throws rather than reading as zero, so a typo in a test cannot look like "never
// called".
uint64_t CallCounter::operator[](std::string_view name) const {
  const std::optional<SuiteFunction> function = findSuiteFunction(name);
  if (!function)
    throw std::invalid_argument("no suite function named " + std::string(name));
  return (*this)[*function];
}

} // namespace quorvane::host
