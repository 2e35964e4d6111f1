/*
 * Counts calls to the chosen suite function, or to any function, from the moment of arming, and
 * returns the stored code on the Nth call and, when sticky, on every later one.
 */
#include "plugins/FaultInjector.h"

#include <stdexcept>
#include <string>

namespace quorvane::host {

void FaultInjector::arm(std::string_view function, uint64_t nth, HostErr code, bool sticky) {
  if (nth == 0)
    throw std::invalid_argument("fault call numbers start at 1");
  std::optional<SuiteFunction> target;
  if (function != kAnyFunction) {
    target = findSuiteFunction(function);
    if (!target)
      throw std::invalid_argument("no suite function named " + std::string(function));
  }
  function_ = target;
  nth_ = nth;
  // Arming resets every count, so nth counts from now.
  seen_ = 0;
  code_ = code;
  sticky_ = sticky;
  injected_ = 0;
  firstFailed_.reset();
  armed_ = true;
}

void FaultInjector::disarm() {
  armed_ = false;
}

HostErr FaultInjector::check(SuiteFunction function) {
  // Calls to other functions do not advance seen_.
  if (function_ && *function_ != function)
    return kHostNoErr;
  ++seen_;
  // With nth 3, calls 1 and 2 pass and call 3 fails; with sticky, calls 4, 5 and on fail too.
  if (seen_ == nth_ || (sticky_ && seen_ > nth_)) {
    if (injected_++ == 0)
      firstFailed_ = function;
    return code_;
  }
  return kHostNoErr;
}

} // namespace quorvane::host
