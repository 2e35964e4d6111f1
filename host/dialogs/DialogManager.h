// The host's dialog manager: runs one modal dialog at a time on a plug-in's dialog resource,
// hands out the handles the dialog suites work with, runs notify and tracker procedures, and
// takes the user's actions from a driver.
//
// Handles name the dialog, an item (whose handle is also its list's) or an entry of the dialog
// being run, tagged with that run's serial number: once the dialog call has returned they are
// stale and every suite function answers them with null, 0 or nothing.
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/DialogDriver.h"
#include "plugins/PluginResources.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

struct DialogOutcome {
  enum class Kind {
    Ended,        // an item ended the dialog; `result` is its ID
    DriverFailed, // the driver gave up; the dialog ended as Cancel
    NotRun,       // the dialog could not be run; the dialog call answered -1
  };
  Kind kind = Kind::Ended;
  int32_t result = 0;
  std::string message; // why, for DriverFailed and NotRun
};

class DialogManager {
public:
  // Where a new dialog stands before its init procedure moves it, in screen pixels.
  static constexpr HostPoint kDefaultPlace = {100, 100};
  // Notifications nested deeper than this are dropped, so procedures that notify each other
  // without end cannot exhaust the stack.
  static constexpr int kMaxNotifyDepth = 64;

  // Not owned; it must outlive its use. Null removes it: then no dialog can be run.
  void setDriver(DialogDriver* driver) { driver_ = driver; }
  DialogDriver* driver() const { return driver_; }

  // Makes the dialog with the resource's items, calls the init procedure, then applies the
  // driver's actions until an item ends the dialog. Returns the ID of that item; Cancel when
  // the driver failed; -1 when the dialog could not be run (another one is open, no driver, no
  // init procedure, or the init procedure failed).
  int32_t runModal(const DialogResource& resource, std::string name, int32_t resourceID,
                   HostADMDialogInitProc initProc, void* userData);

  // The open dialog, or the last one run (closed) until the next one opens; null before any.
  const Dialog* dialog() const { return dialog_.get(); }
  // How the last dialog run ended; cleared by clearLastOutcome().
  const std::optional<DialogOutcome>& lastOutcome() const { return lastOutcome_; }
  void clearLastOutcome() { lastOutcome_.reset(); }
  // Counts the dialogs the driver gave up on; the host takes back the document changes of a
  // message in which this grows.
  uint64_t driverFailures() const { return driverFailures_; }

  // Handles of the open dialog; lookups give null for anything else.
  HostADMDialogRef dialogHandle() const;
  HostADMItemRef itemHandle(const DialogItem& item) const;
  HostADMEntryRef entryHandle(const ListEntry& entry) const;
  Dialog* findDialog(HostADMDialogRef dialog);
  DialogItem* findItem(HostADMItemRef item);
  // The list is named by its item's handle.
  DialogItem* findListItem(HostADMListRef list);
  struct EntryRef {
    DialogItem* item;
    size_t position;
  };
  std::optional<EntryRef> findEntry(HostADMEntryRef entry);
  // The serial number for a new entry of the item's list, unique within the open dialog.
  uint32_t nextEntrySerial(const DialogItem& owner);

  // Runs the item's notify procedure, or its default handling when it has none.
  void notify(DialogItem& item);
  // OK and Cancel end the dialog with their ID; a popup shows the picked entry.
  void defaultNotify(DialogItem& item);

  // The tracker being handled: its state bits and the mouse in view coordinates. Outside a
  // tracker call the bits are 0 and the point is the origin. Null names the current tracker.
  int32_t trackerAction(HostADMTrackerRef tracker) const;
  HostPoint trackerPoint(HostADMTrackerRef tracker) const;

  // Applies one user action to the open dialog (checked first; a refused action does nothing).
  void apply(const UserAction& action);

private:
  void track(DialogItem& item, HostPoint mouse);
  void giveUp(std::string message);
  void finish(DialogOutcome::Kind kind, std::string message);
  HostADMTrackerRef trackerHandle() const;
  bool isOpenSerial(uint32_t serial) const;

  DialogDriver* driver_ = nullptr;
  std::unique_ptr<Dialog> dialog_;
  uint32_t serial_ = 0; // of the dialog in dialog_, from 1
  uint32_t lastEntrySerial_ = 0;
  // The index of the item each entry was made for, by serial - 1: the plug-in names entries by
  // handle, and a dialog of many lists would otherwise be searched list by list.
  std::vector<size_t> entryOwners_;
  std::optional<DialogOutcome> lastOutcome_;
  uint64_t driverFailures_ = 0;
  int notifyDepth_ = 0;
  bool tracking_ = false;
  int32_t trackerBits_ = 0;
  HostPoint trackerPoint_{};
  bool driverFailed_ = false;
};

} // namespace quorvane::host
