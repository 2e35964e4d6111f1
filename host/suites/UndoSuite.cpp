// "AI Undo Suite" 4: takes back the current message's changes.
#include "hostapi/suites/UndoSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr UndoChanges() {
  if (HostErr err = enterSuite(SuiteFunction::Undo_UndoChanges))
    return err;
  // Only a message has changes of its own to take back.
  return currentHost().document().undoMessageChanges() ? kHostNoErr : kHostCantErr;
}

constexpr HostUndoSuite kSuite = {UndoChanges};

} // namespace

void addUndoSuite(SuiteRegistry& registry) {
  registry.add(kHostUndoSuite, kHostUndoSuiteVersion, &kSuite);
}

} // namespace quorvane::host
