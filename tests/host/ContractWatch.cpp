#include "ContractWatch.h"
#include "TestEnvironment.h"
#include "files/Environment.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

// Strict mode for every host the tests make (unless QUORVANE_STRICT is set otherwise), and a
// failure for each violation.
class ContractWatch : public ::testing::Environment {
public:
  void SetUp() override {
    if (!environmentVariable("QUORVANE_STRICT"))
      setVariable("QUORVANE_STRICT", "1");
    ContractChecker::setObserver(
        [](const std::string& violation) { ADD_FAILURE() << "contract violation: " << violation; });
  }
  void TearDown() override { ContractChecker::setObserver({}); }
};

[[maybe_unused]] ::testing::Environment* const kContractWatch =
    ::testing::AddGlobalTestEnvironment(new ContractWatch);

} // namespace

ContractViolations::ContractViolations()
    : previous_(ContractChecker::setObserver(
          [this](const std::string& violation) { seen_.push_back(violation); })) {}

ContractViolations::~ContractViolations() {
  ContractChecker::setObserver(std::move(previous_));
}

} // namespace quorvane::host
