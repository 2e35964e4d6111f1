/*
 * Connects the dialog to the parameter record. The record is reached through the dialog's user
 * data and items are looked up by ID. The field table drives both directions: RefreshDialog writes
 * each bound field into its item and ReadBack reads the items back. Own and None rows are skipped
 * both ways, so the zoom field, the presets popup and the state fields stay untouched.
 * NotifyActivePage replays the user notifications that preview and show the current page.
 */
#include "DialogSupport.h"

#include "DialogItems.h"
#include "GridParamsTable.h"
#include "GyreFilterSuites.h"

using namespace dialog;

// Requires the dialog's user data to hold the address of a live GridParams; the cast cannot check
// this.
GridParams& RecordOf(HostADMDialogRef dialog) {
  return *static_cast<GridParams*>(sADMDialog->GetUserData(dialog));
}

HostADMItemRef ItemOf(HostADMDialogRef dialog, int32_t id) {
  return sADMDialog->GetItem(dialog, id);
}

void SelectEntry(HostADMDialogRef dialog, int32_t id, int32_t index) {
  const HostADMListRef list = sADMItem->GetList(ItemOf(dialog, id));
  sADMEntry->Select(sADMList->GetEntry(list, index), 1);
}

int32_t ChosenEntry(HostADMDialogRef dialog, int32_t id, int32_t fallback) {
  const HostADMListRef list = sADMItem->GetList(ItemOf(dialog, id));
  const HostADMEntryRef entry = sADMList->GetActiveEntry(list);
  return entry != nullptr ? sADMEntry->GetID(entry) : fallback;
}

void NotifyActivePage(HostADMDialogRef dialog, int32_t activePage) {
  // Out-of-range pages such as 0 or 7 become 1, which keeps the kLeadingItems index within 0..5.
  const int32_t page = activePage >= 1 && activePage <= kPageCount ? activePage : 1;
  // For page 3 this notifies kRotation first (the preview) and then page button 72 (the switch).
  sADMItem->SendNotify(ItemOf(dialog, kLeadingItems[static_cast<size_t>(page - 1)]),
                       kHostADMUserChangedNotifier);
  sADMItem->SendNotify(ItemOf(dialog, kFirstPageButton + page - 1), kHostADMUserChangedNotifier);
}

void RefreshDialog(HostADMDialogRef dialog, const GridParams& params) {
  for (const GridParamsField& field : kGridParamsFields) {
    const double value = ReadField(params, field);
    switch (field.binding) {
    case Binding::List:
      // The stored value is the entry's ID, so a popup value of 5 selects entry 5.
      SelectEntry(dialog, field.item, static_cast<int32_t>(value));
      break;
    case Binding::Check:
      sADMItem->SetBooleanValue(ItemOf(dialog, field.item), value != 0 ? 1 : 0);
      break;
    case Binding::Number:
      if (field.type == FieldType::Real) {
        sADMItem->SetFloatValue(ItemOf(dialog, field.item), static_cast<float>(value));
      } else {
        // Int and flag fields hold exact integers, so this cast loses nothing.
        sADMItem->SetIntValue(ItemOf(dialog, field.item), static_cast<int32_t>(value));
      }
      break;
    case Binding::Own:
    case Binding::None:
      break;
    }
  }
}

void ReadBack(HostADMDialogRef dialog, GridParams& params) {
  for (const GridParamsField& field : kGridParamsFields) {
    switch (field.binding) {
    case Binding::List:
      WriteField(params, field,
                 ChosenEntry(dialog, field.item, static_cast<int32_t>(ReadField(params, field))));
      break;
    case Binding::Check:
      // Any non-zero check state is stored as 1, matching the Flag fields' range of 0..1.
      WriteField(params, field, sADMItem->GetBooleanValue(ItemOf(dialog, field.item)) != 0 ? 1 : 0);
      break;
    case Binding::Number:
      // Real items are read as floats and narrowed back to float by WriteField; Int items are
      // stored as read.
      WriteField(params, field,
                 field.type == FieldType::Real
                     ? static_cast<double>(sADMItem->GetFloatValue(ItemOf(dialog, field.item)))
                     : sADMItem->GetIntValue(ItemOf(dialog, field.item)));
      break;
    case Binding::Own:
    case Binding::None:
      break;
    }
  }
}
