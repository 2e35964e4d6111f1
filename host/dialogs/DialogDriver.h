// Where a modal dialog's user events come from: a script for the command line and tests, a
// person in a browser for the interactive app. The dialog manager asks for one action at a time
// and waits as long as the driver blocks. The dialog and the document belong to the host's
// thread: a driver reads them inside its calls (a copy, such as dialogToJson, may go elsewhere).
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/UserAction.h"

#include <optional>
#include <string>
#include <variant>

namespace quorvane::host {

// The driver gives up on the dialog: it ends as Cancel and the host takes back what the dialog
// changed in the document.
struct DriverFailure {
  std::string message;
};

using DriverStep = std::variant<UserAction, DriverFailure>;

class DialogDriver {
public:
  virtual ~DialogDriver() = default;

  // The user's next action on the open dialog, waiting for it if need be. Actions the dialog
  // cannot take (checkUserAction) are failures of the driver.
  virtual DriverStep nextAction(const Dialog& dialog) = 0;
  // Told once when an item has ended the dialog, before the dialog call returns. A failure
  // turns the result into Cancel.
  virtual std::optional<DriverFailure> dialogEnded(const Dialog& /*dialog*/) {
    return std::nullopt;
  }
};

} // namespace quorvane::host
