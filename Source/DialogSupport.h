// Small operations every dialog procedure shares.
#pragma once

#include <cstdint>

#include "GridParams.h"
#include "hostapi/suites/ADMTypes.h"

// The record the dialog edits: the dialog's user data.
GridParams& RecordOf(HostADMDialogRef dialog);
HostADMItemRef ItemOf(HostADMDialogRef dialog, int32_t id);

// Shows the popup's entry at `index` as its choice (nothing when there is no such entry).
void SelectEntry(HostADMDialogRef dialog, int32_t id, int32_t index);
// The ID of the popup's chosen entry (its index), or `fallback` when none is chosen.
int32_t ChosenEntry(HostADMDialogRef dialog, int32_t id, int32_t fallback);

// Re-activates the page `activePage` names (page 1 for values outside 1..6): the page's
// leading value item is notified first, which runs the live preview, then its page button,
// which runs the page switch.
void NotifyActivePage(HostADMDialogRef dialog, int32_t activePage);

// Writes the record into the dialog's items as the field table binds them (popups, number
// fields, check boxes); the zoom field and the presets popup are left alone.
void RefreshDialog(HostADMDialogRef dialog, const GridParams& params);
// Reads the same items back into the record; a popup without a chosen entry keeps the value.
void ReadBack(HostADMDialogRef dialog, GridParams& params);
