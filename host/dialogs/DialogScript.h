// Dialog scripts: user actions against a dialog's items, one per line.
//
//   choose ITEM INDEX   pick entry INDEX (from 0) of a popup list; the popup is then notified
//   set ITEM VALUE      type a number into a spin edit (clamped to its range; whole numbers
//                       only for an integer field); the field is then notified
//   check ITEM on|off   set a check box; it is then notified
//   click ITEM          press a text or picture button
//   track ITEM X Y      one tracker call on ITEM: the mouse dragged (state bit 0x20) at the
//                       point X, Y of the document view
//   move LEFT TOP       move the dialog on the screen, keeping its size
//   dump                write the whole dialog as one line of JSON
//   ok                  click 1
//   cancel              click 2
//
// A `#` starts a comment; blank lines are ignored. A script is parsed whole before anything
// runs, and every bad line is reported as "FILE:LINE: reason".
#pragma once

#include "hostapi/HostTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

struct ScriptAction {
  enum class Kind {
    Choose,
    Set,
    Check,
    Click,
    Track,
    Move,
    Dump,
    // Not in the script language: the host's own setting of a field types a value into
    // whatever its item is (a number into a spin edit, on/off into a check box, an entry index
    // into a popup, where it is clamped to the entries), shown or not, enabled or not.
    Enter,
  };

  Kind kind = Kind::Click;
  std::string where; // "FILE:LINE", or the option that asked for the action
  int32_t item = 0;
  uint64_t entry = 0;                   // Choose (as typed: one past any list is reported as such)
  std::optional<std::string> entryText; // Choose by the entry's text instead of its index
  double value = 0.0;                   // Set
  bool wholeNumber = false;             // Set: VALUE was written as a whole number
  bool checked = false;                 // Check
  HostPoint point{};                    // Track: the mouse; Move: the new left and top
  std::string text;                     // Enter
};

struct DialogScript {
  std::vector<ScriptAction> actions;
  std::string endWhere;            // "FILE:LAST-LINE", where a script that stops too early ends
  std::vector<std::string> errors; // one per bad line; a script with errors must not run
};

DialogScript parseDialogScript(std::string_view text, const std::string& fileName);
// A file that cannot be read gives one error naming it.
DialogScript readDialogScript(const std::filesystem::path& file);

struct ScriptNumber {
  double value;
  bool whole; // written without a fraction or exponent
};
// A finite decimal number, with an optional sign.
std::optional<ScriptNumber> parseScriptNumber(std::string_view text);
// on/off, 1/0 or true/false, in any case.
std::optional<bool> parseOnOff(std::string_view text);

} // namespace quorvane::host
