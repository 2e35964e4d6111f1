// What a user does to an open dialog: pick a popup entry, type a number, tick a check box, press
// a button, drag over an item, move the dialog. Drivers hand these to the dialog manager.
#pragma once

#include "dialogs/Dialog.h"
#include "hostapi/HostTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane::host {

struct UserAction {
  enum class Kind { Pick, Type, Check, Click, Track, Move };

  Kind kind = Kind::Click;
  int32_t item = 0;
  uint64_t entry = 0;   // Pick: the entry's position, as asked (checked against the list)
  double number = 0.0;  // Type
  bool checked = false; // Check
  HostPoint point{};    // Track: the mouse in view coordinates; Move: the new left and top
  // The host's own setting of a field, as its command line makes it: the item need not be
  // shown or enabled (it may stand on another page of the dialog).
  bool anyPage = false;

  static UserAction pick(int32_t item, uint64_t entry);
  static UserAction type(int32_t item, double number);
  static UserAction check(int32_t item, bool checked);
  static UserAction click(int32_t item);
  static UserAction track(int32_t item, HostPoint mouse);
  static UserAction move(int32_t left, int32_t top);
};

// Why a user could not do this to the dialog as it stands (no such item, an item of another
// kind, hidden or disabled unless anyPage, no such entry, a fraction for a whole-number field,
// nothing to track); none when the action can be done.
std::optional<std::string> checkUserAction(const Dialog& dialog, const UserAction& action);

} // namespace quorvane::host
