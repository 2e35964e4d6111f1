/*
 * Builds UserAction values through one named constructor per kind and tests them against an open
 * dialog. checkUserAction tests in a fixed order: the item exists, its kind fits, it is visible
 * and enabled (both waived for anyPage), and then a kind-specific test of the entry index, the
 * number or the tracker. It returns the first problem it finds as text.
 */
#include "dialogs/UserAction.h"

#include <cmath>

namespace quorvane::host {
namespace {

std::string itemName(const DialogItem& item) {
  return "item " + std::to_string(item.id());
}

bool kindFits(UserAction::Kind action, ItemKind kind) {
  switch (action) {
  case UserAction::Kind::Pick:
    return kind == ItemKind::PopupList;
  case UserAction::Kind::Type:
    return kind == ItemKind::SpinEdit;
  case UserAction::Kind::Check:
    return kind == ItemKind::TextCheckBox;
  case UserAction::Kind::Click:
    return kind == ItemKind::TextPushButton || kind == ItemKind::PicturePushButton;
  case UserAction::Kind::Track:
  case UserAction::Kind::Move:
    // Track and Move fit any kind; Track's own requirement, a tracker, is tested later in
    // checkUserAction.
    return true;
  }
  return false;
}

std::string_view wantedKind(UserAction::Kind action) {
  switch (action) {
  case UserAction::Kind::Pick:
    return "a popup list";
  case UserAction::Kind::Type:
    return "a spin edit";
  case UserAction::Kind::Check:
    return "a check box";
  case UserAction::Kind::Click:
    return "a button";
  case UserAction::Kind::Track:
  case UserAction::Kind::Move:
    break;
  }
  // Track and Move always fit, so they never need this wording in a mismatch message.
  return "an item";
}

} // namespace

UserAction UserAction::pick(int32_t item, uint64_t entry) {
  UserAction a;
  a.kind = Kind::Pick;
  a.item = item;
  a.entry = entry;
  return a;
}

UserAction UserAction::type(int32_t item, double number) {
  UserAction a;
  a.kind = Kind::Type;
  a.item = item;
  a.number = number;
  return a;
}

UserAction UserAction::check(int32_t item, bool checked) {
  UserAction a;
  a.kind = Kind::Check;
  a.item = item;
  a.checked = checked;
  return a;
}

UserAction UserAction::click(int32_t item) {
  UserAction a;
  a.kind = Kind::Click;
  a.item = item;
  return a;
}

UserAction UserAction::track(int32_t item, HostPoint mouse) {
  UserAction a;
  a.kind = Kind::Track;
  a.item = item;
  a.point = mouse;
  return a;
}

UserAction UserAction::move(int32_t left, int32_t top) {
  UserAction a;
  a.kind = Kind::Move;
  a.point = {left, top};
  return a;
}

std::optional<std::string> checkUserAction(const Dialog& dialog, const UserAction& action) {
  // Move carries no item (its item stays 0), so it passes before any item lookup.
  if (action.kind == UserAction::Kind::Move)
    return std::nullopt;
  const DialogItem* item = dialog.item(action.item);
  if (!item)
    return "no item " + std::to_string(action.item) + " in the dialog";
  if (!kindFits(action.kind, item->kind()))
    return itemName(*item) + " is a " + std::string(kindDescription(item->kind())) + ", not " +
           std::string(wantedKind(action.kind));
  if (!item->visible() && !action.anyPage)
    return itemName(*item) + " is hidden";
  if (!item->enabled() && !action.anyPage)
    return itemName(*item) + " is disabled";
  switch (action.kind) {
  case UserAction::Kind::Pick: {
    // kindFits has already required a popup list at this point.
    const size_t count = item->list()->size();
    // With three entries, entry 3 gives "has no entry 3 (entries 0 to 2)"; the entry is unsigned
    // 64-bit, so any very large index also fails this test.
    if (action.entry >= count)
      return itemName(*item) + " has no entry " + std::to_string(action.entry) +
             (count == 0 ? std::string(" (it has none)")
                         : " (entries 0 to " + std::to_string(count - 1) + ")");
    break;
  }
  case UserAction::Kind::Type:
    // Infinite and NaN numbers are rejected first so that they get their own message.
    if (!std::isfinite(action.number))
      return itemName(*item) + " takes finite numbers only";
    // 2.5 truncates to 2, which differs from it, so an integer field refuses it; 3.0 passes.
    if (item->integerValued() && std::trunc(action.number) != action.number)
      return itemName(*item) + " takes whole numbers only";
    break;
  case UserAction::Kind::Track:
    if (!item->trackProc())
      return itemName(*item) + " has no tracker";
    break;
  case UserAction::Kind::Check:
  case UserAction::Kind::Click:
  case UserAction::Kind::Move:
    break;
  }
  return std::nullopt;
}

} // namespace quorvane::host
