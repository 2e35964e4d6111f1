/*
 * Hands the dialog manager one user action per nextAction call, taken from the parsed script in
 * order. A dump action is written out at once and skipped. Every other action is resolved against
 * the dialog as it stands, checked by checkUserAction, and returned. The first problem is stored
 * as one "WHERE: reason" failure and returned as a DriverFailure. Enter actions, the host's own
 * settings of fields, skip the hidden and disabled checks and leave a warning when the dialog will
 * clamp their value. next_ is the cursor shared by nextAction and dialogEnded.
 */
#include "dialogs/ScriptDriver.h"

#include "dialogs/DialogJson.h"
#include "text/EchoedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvane::host {
namespace {

using Resolved = std::variant<UserAction, std::string>;

std::string itemName(int32_t id) {
  return "item " + std::to_string(id);
}

Resolved choose(const DialogItem* item, const ScriptAction& action) {
  // A choice by index, or one on an item with no list to search, passes the typed index on
  // unchanged; checkUserAction then reports a missing item, the wrong kind or an entry past the
  // end.
  if (!action.entryText || !item || !item->list())
    return UserAction::pick(action.item, action.entry);
  // The exact text first, then the text without its leading and trailing blanks.
  const auto trimmed = [](std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
      return std::string_view();
    // The length runs from the first to the last non-blank character inclusive: "  Red " has first
    // 2 and last 4, giving length 3 and "Red". An all-blank text trims to empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  const std::vector<ListEntry>& entries = item->list()->entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].text == *action.entryText)
      return UserAction::pick(action.item, i);
  for (size_t i = 0; i < entries.size(); ++i)
    if (trimmed(entries[i].text) == trimmed(*action.entryText))
      return UserAction::pick(action.item, i);
  return itemName(action.item) + " has no entry " + quotedInput(*action.entryText);
}

Resolved set(const DialogItem* item, const ScriptAction& action) {
  // The fraction test needs a spin edit. On any other item the action passes here, and
  // checkUserAction reports the kind mismatch.
  if (item && item->kind() == ItemKind::SpinEdit && item->integerValued() && !action.wholeNumber)
    return itemName(action.item) + " takes whole numbers only";
  return UserAction::type(action.item, action.value);
}

// A value typed into whatever the item is.
Resolved enter(const DialogItem* item, const ScriptAction& action) {
  if (!item)
    return "no item " + std::to_string(action.item) + " in the dialog";
  switch (item->kind()) {
  case ItemKind::SpinEdit: {
    const std::optional<ScriptNumber> number = parseScriptNumber(action.text);
    if (!number)
      return itemName(action.item) + " takes numbers, not " + quotedInput(action.text);
    if (item->integerValued() && !number->whole)
      return itemName(action.item) + " takes whole numbers only";
    return UserAction::type(action.item, number->value);
  }
  case ItemKind::TextCheckBox: {
    const std::optional<bool> on = parseOnOff(action.text);
    if (!on)
      return itemName(action.item) + " takes on or off, not " + quotedInput(action.text);
    return UserAction::check(action.item, *on);
  }
  case ItemKind::PopupList: {
    const std::optional<ScriptNumber> number = parseScriptNumber(action.text);
    if (!number || !number->whole)
      return itemName(action.item) + " takes an entry index, not " + quotedInput(action.text);
    const size_t count = item->list()->size();
    if (count == 0)
      return itemName(action.item) + " has no entries";
    // Like a typed number, an index beyond the list is clamped to it.
    const double last = static_cast<double>(count - 1);
    // The index is clamped to 0..count-1, so 7 on a three-entry list picks entry 2; clampNote then
    // records the change as a warning.
    return UserAction::pick(action.item, static_cast<size_t>(std::clamp(number->value, 0.0, last)));
  }
  case ItemKind::TextStatic:
  case ItemKind::PicturePushButton:
  case ItemKind::TextPushButton:
    break;
  }
  // Labels and buttons come here because they hold no typed value.
  return itemName(action.item) + " is a " + std::string(kindDescription(item->kind())) +
         " and takes no value";
}

// A real item's values are floats: shown as the shortest text of the float.
std::string shortest(double value, bool real) {
  char text[32];
  // For a real item, used holds a float widened to a double, so printing it as a double would show
  // the widening digits (0.1f as 0.10000000149011612). Printing the float gives its shortest text,
  // 0.1.
  const auto end = real ? std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr
                        : std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// When the dialog will clamp a value the host types, what it will use instead, and the range.
std::optional<std::string> clampNote(const DialogItem& item, const ScriptAction& action) {
  const std::optional<ScriptNumber> number = parseScriptNumber(action.text);
  if (!number)
    return std::nullopt;
  double low = 0;
  double high = 0;
  double used = number->value;
  // An integer field rounds and then clamps: 12 with the range 0 to 10 is used as 10.
  if (item.kind() == ItemKind::SpinEdit && item.integerValued()) {
    low = item.minInt();
    high = item.maxInt();
    used = std::clamp(std::round(number->value), low, high);
  } else if (item.kind() == ItemKind::SpinEdit) {
    low = item.minReal();
    high = item.maxReal();
    used = static_cast<float>(std::clamp(number->value, low, high));
    // A real value inside the range gives no note even when the float conversion alters its
    // digits; only a real clamp warns.
    if (std::clamp(number->value, low, high) == number->value)
      return std::nullopt;
  } else if (item.kind() == ItemKind::PopupList && item.list() && item.list()->size() > 0) {
    // For a popup, low stays 0 and high is the last index.
    high = static_cast<double>(item.list()->size() - 1);
    used = std::clamp(number->value, low, high);
  } else {
    return std::nullopt;
  }
  if (used == number->value)
    return std::nullopt;
  const bool real = item.kind() == ItemKind::SpinEdit && !item.integerValued();
  return "out of range, the dialog allows " + shortest(low, real) + " to " + shortest(high, real) +
         "; used " + shortest(used, real);
}

} // namespace

ScriptDriver::ScriptDriver(DialogScript script, std::ostream& dumps)
    : script_(std::move(script)), dumps_(dumps) {}

// Only Enter sets anyPage, which lets checkUserAction accept a hidden or disabled item. nextAction
// handles Dump before calling here, so the closing message is a fallback.
Resolved ScriptDriver::resolve(const Dialog& dialog, const ScriptAction& action) const {
  const DialogItem* item = dialog.item(action.item);
  switch (action.kind) {
  case ScriptAction::Kind::Choose:
    return choose(item, action);
  case ScriptAction::Kind::Set:
    return set(item, action);
  case ScriptAction::Kind::Check:
    return UserAction::check(action.item, action.checked);
  case ScriptAction::Kind::Click:
    return UserAction::click(action.item);
  case ScriptAction::Kind::Track:
    return UserAction::track(action.item, action.point);
  case ScriptAction::Kind::Move:
    return UserAction::move(action.point.h, action.point.v);
  case ScriptAction::Kind::Enter: {
    Resolved resolved = enter(item, action);
    if (auto* user = std::get_if<UserAction>(&resolved))
      user->anyPage = true;
    return resolved;
  }
  case ScriptAction::Kind::Dump:
    break;
  }
  return std::string("this action needs no dialog item");
}

DriverFailure ScriptDriver::fail(const std::string& where, const std::string& reason) {
  failure_ = where + ": " + reason;
  return DriverFailure{*failure_};
}

DriverStep ScriptDriver::nextAction(const Dialog& dialog) {
  while (next_ < script_.actions.size()) {
    // next_ moves on before the action is handled, so a failed action is not retried and
    // dialogEnded looks at the first action not yet handed out.
    const ScriptAction& action = script_.actions[next_++];
    if (action.kind == ScriptAction::Kind::Dump) {
      // The flush puts each dump out as a complete line before the next action is resolved.
      dumps_ << dialogToJson(dialog).dump() << '\n' << std::flush;
      continue;
    }
    Resolved resolved = resolve(dialog, action);
    if (const auto* problem = std::get_if<std::string>(&resolved))
      return fail(action.where, *problem);
    const UserAction& user = std::get<UserAction>(resolved);
    if (std::optional<std::string> problem = checkUserAction(dialog, user))
      return fail(action.where, *problem);
    if (action.kind == ScriptAction::Kind::Enter)
      if (std::optional<std::string> note = clampNote(*dialog.item(action.item), action))
        warnings_.push_back(action.where + ": " + *note);
    return user;
  }
  // Running out of actions while the dialog still asks for one is a failure placed at the script's
  // last line.
  return fail(script_.endWhere, "the script ends with the dialog still open");
}

std::optional<DriverFailure> ScriptDriver::dialogEnded(const Dialog& dialog) {
  // Once every action has been used, the dialog closing is expected and not a failure.
  if (next_ >= script_.actions.size())
    return std::nullopt;
  // A dialog with no result is reported as ended by item 0.
  const int32_t result = dialog.result().value_or(0);
  return fail(script_.actions[next_].where,
              "the dialog has already closed (" + itemName(result) + " ended it)");
}

} // namespace quorvane::host
