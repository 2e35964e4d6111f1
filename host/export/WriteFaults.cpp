/*
 * Holds one armed test fault as an atomic step number, which writeFaultAt takes back at most once.
 */
#include "export/WriteFaults.h"

#include <atomic>

namespace quorvane::host {
namespace {

// -1 means no step is armed.
std::atomic<int> failingStep{-1};

} // namespace

bool writeFaultAt(WriteStep step) {
  int expected = static_cast<int>(step);
  return failingStep.compare_exchange_strong(expected, -1);
}

void failNextWriteAt(std::optional<WriteStep> step) {
  failingStep = step ? static_cast<int>(*step) : -1;
}

} // namespace quorvane::host
