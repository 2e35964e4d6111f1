// What every command does with a failure it cannot handle itself: one line on standard error
// and the failure exit status.
#pragma once

#include "plugins/HostError.h"

#include <new>
#include <ostream>

namespace quorvane::host {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs `command` (returning an exit status); a HostError or running out of memory becomes one
// "quorvane: ..." line and kExitFailure.
template <class Command> int reportingHostErrors(std::ostream& err, Command command) {
  try {
    return command();
  } catch (const HostError& e) {
    err << "quorvane: " << e.what() << '\n';
  } catch (const std::bad_alloc&) {
    err << "quorvane: out of memory\n";
  }
  return kExitFailure;
}

} // namespace quorvane::host
