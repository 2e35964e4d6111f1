// The host's unit tests run every host in strict contract mode (ContractWatch.cpp): a contract
// violation of any host fails the running test. A test that provokes violations on purpose
// collects them with a ContractViolations in scope instead.
#pragma once

#include "plugins/ContractChecker.h"

#include <string>
#include <vector>

namespace quorvane::host {

class ContractViolations {
public:
  ContractViolations();
  ~ContractViolations();
  ContractViolations(const ContractViolations&) = delete;
  ContractViolations& operator=(const ContractViolations&) = delete;

  // The first violation of each strict host, in the order they came.
  const std::vector<std::string>& seen() const { return seen_; }

private:
  std::vector<std::string> seen_;
  ContractObserver previous_;
};

} // namespace quorvane::host
