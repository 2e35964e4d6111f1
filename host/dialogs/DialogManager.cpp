/*
 * Runs one modal dialog per call. runModal builds the dialog from the resource, opens it and calls
 * the init procedure. It then takes each driver action, checks it and applies it until an item
 * ends the dialog or the driver fails. Applied actions reach plug-in code through notify and
 * track, which may call back into the handle lookups. Each handle carries the run's serial and
 * resolves only while that dialog is open.
 */
#include "dialogs/DialogManager.h"

#include "document/Handles.h"
#include "plugins/ResultCode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>

namespace quorvane::host {
namespace {

// Dialog resources measure in dialog units of their 8-point text: a unit is 6/4 of a pixel
// across and 13/8 down. Sizes beyond the screen's coordinates are cut to them.
HostRect initialBounds(const DialogResource& resource) {
  // Example: a resource 200 units wide and 80 tall gives 300 by 130 pixels, placed as {100, 100,
  // 400, 230}.
  const auto pixels = [](int32_t from, int32_t to, double scale) {
    return std::lround((static_cast<double>(to) - from) * scale);
  };
  const auto clamped = [](long value) {
    // Negative sizes become 0, and the cap of half the 32-bit range keeps the default place plus
    // the size from overflowing.
    return static_cast<int32_t>(std::clamp<long>(value, 0, INT32_MAX / 2));
  };
  const int32_t width = clamped(pixels(resource.bounds.left, resource.bounds.right, 6.0 / 4.0));
  const int32_t height = clamped(pixels(resource.bounds.top, resource.bounds.bottom, 13.0 / 8.0));
  const HostPoint place = DialogManager::kDefaultPlace;
  return {place.h, place.v, place.h + width, place.v + height};
}

// Marks the dialog closed however the modal loop is left.
class OpenScope {
public:
  explicit OpenScope(Dialog& dialog) : dialog_(dialog) { dialog_.setOpen(true); }
  ~OpenScope() { dialog_.setOpen(false); }
  OpenScope(const OpenScope&) = delete;
  OpenScope& operator=(const OpenScope&) = delete;

private:
  Dialog& dialog_;
};

class DepthScope {
public:
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

private:
  int& depth_;
};

} // namespace

// ---- running a dialog

int32_t DialogManager::runModal(const DialogResource& resource, std::string name,
                                int32_t resourceID, HostADMDialogInitProc initProc,
                                void* userData) {
  if (dialog_ && dialog_->open())
    return -1; // one modal dialog at a time; the open one keeps its outcome
  if (!initProc || !driver_) {
    lastOutcome_ = DialogOutcome{DialogOutcome::Kind::NotRun, -1,
                                 initProc ? "no dialog driver is installed"
                                          : "the dialog has no init procedure"};
    return -1;
  }
  // A new serial makes every handle from an earlier run stale; entry serials and their owners
  // start over for this dialog.
  serial_ = nextGeneration(serial_); // the serial is its handles' generation
  lastEntrySerial_ = 0;
  entryOwners_.clear();
  driverFailed_ = false;
  dialog_ = std::make_unique<Dialog>(std::move(name), resourceID, resource.caption,
                                     initialBounds(resource), initProc, userData);
  // An item whose ID is already taken is skipped, since createItem gives null for it.
  for (const DialogItemResource& made : resource.items)
    if (DialogItem* item = dialog_->createItem(made.id, made.kind, made.bounds))
      item->setText(made.text);

  Dialog& dialog = *dialog_;
  // The dialog opens before the init procedure runs so its handles resolve; the scope closes it on
  // every return below.
  OpenScope open(dialog);
  if (const HostErr error = initProc(dialogHandle()); error != kHostNoErr) {
    lastOutcome_ = DialogOutcome{DialogOutcome::Kind::NotRun, -1,
                                 "the dialog's init procedure failed: " + describeResult(error)};
    return -1;
  }
  while (!dialog.ended()) {
    DriverStep step = DriverFailure{"the dialog driver failed"};
    // A driver that throws a std::exception counts as a failure and ends the dialog as Cancel.
    try {
      step = driver_->nextAction(dialog);
    } catch (const std::exception& e) {
      step = DriverFailure{std::string("the dialog driver failed: ") + e.what()};
    }
    if (const auto* failure = std::get_if<DriverFailure>(&step)) {
      giveUp(failure->message);
      break;
    }
    const UserAction& action = std::get<UserAction>(step);
    // Each action is checked before apply, and a refused one is a driver failure rather than being
    // silently dropped.
    if (std::optional<std::string> problem = checkUserAction(dialog, action)) {
      giveUp("the dialog refused an action: " + *problem);
      break;
    }
    apply(action);
  }
  // The driver hears of the end only if it has not failed; a failure it reports here still turns
  // the result into Cancel.
  if (!driverFailed_) {
    std::optional<DriverFailure> verdict;
    try {
      verdict = driver_->dialogEnded(dialog);
    } catch (const std::exception& e) {
      verdict = DriverFailure{std::string("the dialog driver failed: ") + e.what()};
    }
    if (verdict)
      giveUp(verdict->message);
  }
  if (!driverFailed_)
    finish(DialogOutcome::Kind::Ended, {});
  // A result is set on both paths: either an item ended the dialog or giveUp overrode it.
  return *dialog.result();
}

void DialogManager::giveUp(std::string message) {
  driverFailed_ = true;
  ++driverFailures_;
  dialog_->overrideResult(kHostADMCancelItem);
  finish(DialogOutcome::Kind::DriverFailed, std::move(message));
}

void DialogManager::finish(DialogOutcome::Kind kind, std::string message) {
  lastOutcome_ = DialogOutcome{kind, *dialog_->result(), std::move(message)};
}

void DialogManager::apply(const UserAction& action) {
  // The check is repeated because apply is public and may be called outside runModal's loop.
  if (!dialog_ || !dialog_->open() || checkUserAction(*dialog_, action))
    return;
  if (action.kind == UserAction::Kind::Move) {
    dialog_->moveTo(action.point.h, action.point.v);
    return;
  }
  // Only actions that checkUserAction accepted get this far, so the item is looked up without a
  // null test.
  DialogItem& item = *dialog_->item(action.item);
  switch (action.kind) {
  case UserAction::Kind::Pick:
    item.list()->pick(static_cast<size_t>(action.entry)); // checked against the list
    break;
  case UserAction::Kind::Type:
    item.typeNumber(action.number);
    break;
  case UserAction::Kind::Check:
    item.setBooleanValue(action.checked);
    break;
  case UserAction::Kind::Track:
    // A track runs the tracker procedure and, unlike the other item actions, sends no
    // notification.
    track(item, action.point);
    return;
  case UserAction::Kind::Click:
  case UserAction::Kind::Move:
    break;
  }
  notify(item);
}

// ---- notifications and trackers

void DialogManager::notify(DialogItem& item) {
  // Counting from 0, calls nested 64 deep still run and the 65th is dropped without running
  // anything.
  if (notifyDepth_ >= kMaxNotifyDepth)
    return;
  DepthScope depth(notifyDepth_);
  if (HostADMItemNotifyProc proc = item.notifyProc()) {
    // The notifier handle carries the nesting depth, from 1, with this run's serial.
    const auto notifier =
        encodeSlot<HostADMNotifierRef>({static_cast<uint32_t>(notifyDepth_), serial_});
    proc(itemHandle(item), notifier);
  } else {
    defaultNotify(item);
  }
}

void DialogManager::defaultNotify(DialogItem& item) {
  if (item.id() == kHostADMOKItem || item.id() == kHostADMCancelItem) {
    dialog_->end(item.id());
    return;
  }
  if (PopupList* list = item.list())
    list->showPicked();
}

void DialogManager::track(DialogItem& item, HostPoint mouse) {
  // Saving and restoring leaves an outer tracker's bits and point intact when a tracker runs
  // nested inside another procedure.
  const bool wasTracking = tracking_;
  const int32_t bits = trackerBits_;
  const HostPoint point = trackerPoint_;
  tracking_ = true;
  trackerBits_ = kHostADMMouseDragged;
  trackerPoint_ = mouse;
  if (HostADMItemTrackProc proc = item.trackProc())
    proc(itemHandle(item), trackerHandle());
  tracking_ = wasTracking;
  trackerBits_ = bits;
  trackerPoint_ = point;
}

int32_t DialogManager::trackerAction(HostADMTrackerRef tracker) const {
  // A null tracker names the current one; any other handle, including one from an earlier run,
  // answers 0.
  if (!tracking_ || (tracker && tracker != trackerHandle()))
    return 0;
  return trackerBits_;
}

HostPoint DialogManager::trackerPoint(HostADMTrackerRef tracker) const {
  if (!tracking_ || (tracker && tracker != trackerHandle()))
    return {0, 0};
  return trackerPoint_;
}

// ---- handles

bool DialogManager::isOpenSerial(uint32_t serial) const {
  // A handle resolves only while the dialog is open and its generation equals this run's serial.
  return dialog_ && dialog_->open() && serial == serial_;
}

HostADMDialogRef DialogManager::dialogHandle() const {
  return encodeSlot<HostADMDialogRef>({0, serial_});
}

HostADMItemRef DialogManager::itemHandle(const DialogItem& item) const {
  const std::optional<size_t> index = dialog_ ? dialog_->indexOf(item) : std::nullopt;
  if (!index)
    return nullptr;
  // Item slots start at 1 so they never clash with the dialog's slot 0: the third item, index 2,
  // gets slot 3.
  return encodeSlot<HostADMItemRef>({static_cast<uint32_t>(*index + 1), serial_});
}

HostADMEntryRef DialogManager::entryHandle(const ListEntry& entry) const {
  return encodeSlot<HostADMEntryRef>({entry.serial, serial_});
}

HostADMTrackerRef DialogManager::trackerHandle() const {
  return encodeSlot<HostADMTrackerRef>({1, serial_});
}

Dialog* DialogManager::findDialog(HostADMDialogRef dialog) {
  const SlotRef ref = decodeSlot(dialog);
  return ref.slot == 0 && isOpenSerial(ref.generation) ? dialog_.get() : nullptr;
}

DialogItem* DialogManager::findItem(HostADMItemRef item) {
  const SlotRef ref = decodeSlot(item);
  if (ref.slot == 0 || !isOpenSerial(ref.generation))
    return nullptr;
  return dialog_->itemAt(ref.slot - 1);
}

DialogItem* DialogManager::findListItem(HostADMListRef list) {
  DialogItem* item = findItem(reinterpret_cast<HostADMItemRef>(list));
  return item && item->list() ? item : nullptr;
}

uint32_t DialogManager::nextEntrySerial(const DialogItem& owner) {
  // The owner must be an item of the open dialog, or value() throws. The first entry gets serial
  // 1, stored at entryOwners_[0].
  entryOwners_.push_back(dialog_->indexOf(owner).value());
  return ++lastEntrySerial_;
}

std::optional<DialogManager::EntryRef> DialogManager::findEntry(HostADMEntryRef entry) {
  const SlotRef ref = decodeSlot(entry);
  if (ref.slot == 0 || ref.slot > entryOwners_.size() || !isOpenSerial(ref.generation))
    return std::nullopt;
  DialogItem* item = dialog_->itemAt(entryOwners_[ref.slot - 1]);
  // The position is looked up by serial in the owner's list at each call rather than being stored.
  if (PopupList* list = item ? item->list() : nullptr)
    if (std::optional<size_t> position = list->positionOf(ref.slot))
      return EntryRef{item, *position};
  return std::nullopt; // removed since
}

} // namespace quorvane::host
