/*
 * Maps between SuiteFunction numbers and their names through kSuiteFunctionNames, whose index is
 * the enumerator's value.
 */
#include "plugins/SuiteFunctions.h"

namespace quorvane::host {

std::string_view suiteFunctionName(SuiteFunction function) {
  // The enumerator must be a listed one, since the index is unchecked.
  return kSuiteFunctionNames[static_cast<size_t>(function)];
}

std::optional<SuiteFunction> findSuiteFunction(std::string_view name) {
  for (size_t i = 0; i < kSuiteFunctionCount; ++i)
    if (kSuiteFunctionNames[i] == name)
      return static_cast<SuiteFunction>(i);
  return std::nullopt;
}

} // namespace quorvane::host
