// Drives a modal dialog from a parsed dialog script: each call hands the dialog manager the
// script's next action. Anything the dialog cannot take (no such item, an item of another kind,
// hidden or disabled, no such entry, a fraction for a whole-number field), the script ending
// while the dialog is open, or actions left when it has closed, fail the driver with the
// action's place in the script; the dialog then ends as Cancel.
#pragma once

#include "dialogs/DialogDriver.h"
#include "dialogs/DialogScript.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace quorvane::host {

class ScriptDriver : public DialogDriver {
public:
  // `dumps` receives each `dump` as one line of JSON; it must outlive the driver.
  ScriptDriver(DialogScript script, std::ostream& dumps);

  DriverStep nextAction(const Dialog& dialog) override;
  std::optional<DriverFailure> dialogEnded(const Dialog& dialog) override;

  // The failure the driver reported, "WHERE: reason"; none while all went well.
  const std::optional<std::string>& failure() const { return failure_; }
  // One line for each value the host typed that the dialog clamped: "WHERE: out of range, the
  // dialog allows LOW to HIGH; used VALUE".
  const std::vector<std::string>& warnings() const { return warnings_; }

private:
  std::variant<UserAction, std::string> resolve(const Dialog& dialog,
                                                const ScriptAction& action) const;
  DriverFailure fail(const std::string& where, const std::string& reason);

  DialogScript script_;
  size_t next_ = 0;
  std::ostream& dumps_;
  std::optional<std::string> failure_;
  std::vector<std::string> warnings_;
};

} // namespace quorvane::host
