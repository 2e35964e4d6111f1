// Makes chosen suite calls fail, for tests and fault sweeps. A fault names a suite function (or
// every function that returns a result code) and the Nth such call from the moment it was armed
// (1-based); that call returns the chosen code instead of doing its work, and with `sticky` so
// does every later one. While nothing is armed the check is one predictable branch.
#pragma once

#include "hostapi/HostTypes.h"
#include "plugins/SuiteFunctions.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane::host {

class FaultInjector {
public:
  static constexpr std::string_view kAnyFunction = "*";

  // `function` is a name such as "AI Art Suite/NewArt", or "*" for every call that returns a
  // result code. Replaces any armed fault. Throws std::invalid_argument for an unknown name or
  // nth 0.
  void arm(std::string_view function, uint64_t nth, HostErr code, bool sticky = false);
  void disarm();
  bool armed() const { return armed_; }
  // How many calls the armed fault has made fail.
  uint64_t injected() const { return injected_; }
  // The function whose call failed first, once one has.
  std::optional<SuiteFunction> firstFailed() const { return firstFailed_; }

  // Called at the start of every suite function that returns a result code, only while armed.
  HostErr check(SuiteFunction function);

private:
  bool armed_ = false;
  std::optional<SuiteFunction> function_; // empty: any function
  uint64_t nth_ = 0;
  uint64_t seen_ = 0;
  HostErr code_ = kHostNoErr;
  bool sticky_ = false;
  uint64_t injected_ = 0;
  std::optional<SuiteFunction> firstFailed_;
};

} // namespace quorvane::host
