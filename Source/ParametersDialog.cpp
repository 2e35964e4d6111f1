// The dialog's init procedure: every item, its range, value and procedure, built from the record.
#include "ParametersDialog.h"

#include <cstring>
#include <initializer_list>

#include "DialogItems.h"
#include "DialogLayout.h"
#include "DialogLists.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GridParamsTable.h"
#include "GyreFilterSuites.h"
#include "Presets.h"

using namespace dialog;

namespace {

// The dialog's fixed size, applied by PluginDlgInitProc after any saved bounds rectangle has been
// set.
constexpr int32_t kDialogWidth = 640;
constexpr int32_t kDialogHeight = 270;

// Maps each layout kind to the host item type it is created as; page and drag buttons share the
// picture push button, labels and readouts static text.
const char* TypeName(Kind kind) {
  switch (kind) {
  case Kind::Field:
    return kHostADMSpinEditType;
  case Kind::Label:
  case Kind::Readout:
    return kHostADMTextStaticType;
  case Kind::PageButton:
  case Kind::DragButton:
    return kHostADMPicturePushButtonType;
  case Kind::List:
    return kHostADMPopupListType;
  case Kind::TextButton:
    return kHostADMTextPushButtonType;
  case Kind::CheckBox:
    return kHostADMTextCheckBoxType;
  }
  return kHostADMTextStaticType;
}

// Linear search of the record's field table for the first row bound to this item ID; items with no
// record field get nullptr and are left unconfigured.
const GridParamsField* FieldOfItem(int32_t id) {
  for (const GridParamsField& field : kGridParamsFields) {
    if (field.item == id) {
      return &field;
    }
  }
  return nullptr;
}

// A spin edit takes its decimals, unit kind, range and value from the record's field table.
void ConfigureField(HostADMItemRef item, const GridParamsField& field, const GridParams& params,
                    int32_t swatchCount) {
  // The value is read by byte offset and copied out with memcpy, as a float for Real rows and an
  // int32_t otherwise, so each table row's offset and type must match the record's layout.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&params) + field.offset;
  sADMItem->SetUnits(item, 0);
  if (field.type == FieldType::Real) {
    // A negative decimals entry keeps the item's own precision.
    if (field.decimals >= 0) {
      sADMItem->SetPrecision(item, field.decimals);
    }
    if (field.hasRange) {
      sADMItem->SetMinFloatValue(item, static_cast<float>(field.min));
      sADMItem->SetMaxFloatValue(item, static_cast<float>(field.max));
    }
    float value = 0;
    std::memcpy(&value, bytes, sizeof value);
    sADMItem->SetFloatValue(item, value);
  } else {
    if (field.hasRange) {
      sADMItem->SetMinIntValue(item, static_cast<int32_t>(field.min));
      // For swatch-index rows the upper bound is the document's swatch count read once at init, so
      // 12 swatches allow values up to 12; other rows use the table's max.
      sADMItem->SetMaxIntValue(item, field.maxIsSwatchCount ? swatchCount
                                                            : static_cast<int32_t>(field.max));
    }
    int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    sADMItem->SetIntValue(item, value);
  }
}

void CreateItem(HostADMDialogRef dialog, const ItemSpec& row, const GridParams& params,
                int32_t swatchCount) {
  // Each item is created at its row's bounds and set up by kind; the notify procedure and text
  // come last, so a row's text replaces the empty text a readout is given.
  const HostADMItemRef item =
      sADMDialog->CreateItem(dialog, row.id, TypeName(row.kind), &row.bounds, nullptr, nullptr, 0);
  const GridParamsField* field = FieldOfItem(row.id);
  switch (row.kind) {
  case Kind::Field:
    if (field != nullptr) {
      ConfigureField(item, *field, params, swatchCount);
    }
    break;
  case Kind::Readout:
    // Readouts start empty with two decimals; the preview callback fills them only for units 1 to
    // 4.
    sADMItem->SetText(item, "");
    sADMItem->SetUnits(item, 0);
    sADMItem->SetPrecision(item, 2);
    break;
  case Kind::CheckBox:
    if (field != nullptr) {
      int32_t value = 0;
      std::memcpy(&value, reinterpret_cast<const unsigned char*>(&params) + field->offset,
                  sizeof value);
      sADMItem->SetBooleanValue(item, value != 0 ? 1 : 0);
    }
    break;
  case Kind::DragButton:
    sADMItem->SetTrackProc(item, TrackCursor);
    break;
  default:
    break;
  }
  if (row.notify != nullptr) {
    sADMItem->SetNotifyProc(item, row.notify);
  }
  if (row.text != nullptr) {
    sADMItem->SetText(item, row.text);
  }
}

// Inserts the entries in order, each with its index as ID, and shows the one at `chosen`.
template <typename Texts>
void FillList(HostADMDialogRef dialog, int32_t id, const Texts& texts, int32_t chosen) {
  // Each entry's ID is its insertion index, so a list's chosen ID is the record value itself.
  const HostADMListRef list = sADMItem->GetList(ItemOf(dialog, id));
  int32_t index = 0;
  for (const char* text : texts) {
    const HostADMEntryRef entry = sADMList->InsertEntry(list, index);
    sADMEntry->SetText(entry, text);
    sADMEntry->SetID(entry, index);
    ++index;
  }
  SelectEntry(dialog, id, chosen);
}

void FillColorModeList(HostADMDialogRef dialog, int32_t id, const char* ignoreEntry,
                       int32_t chosen) {
  // Index 0 holds the fill or stroke ignore entry and the colour modes follow from 1, so a record
  // mode is its list index, e.g. mode 6 shows kColorModeEntries[5].
  const char* texts[15] = {ignoreEntry};
  for (size_t i = 0; i < kColorModeEntries.size(); ++i) {
    texts[i + 1] = kColorModeEntries[i];
  }
  FillList(dialog, id, texts, chosen);
}

} // namespace

HostErr PluginDlgInitProc(HostADMDialogRef dialog) {
  GridParams& params = RecordOf(dialog);
  if (params.dialogBoundsSaved != 0) {
    const HostRect bounds{params.dialogLeft, params.dialogTop, params.dialogRight,
                          params.dialogBottom};
    sADMDialog->SetBoundsRect(dialog, &bounds);
  }
  // Read once, before any item exists, to bound every swatch-index field created below.
  const int32_t swatchCount = sAISwatchList->CountSwatches(nullptr);
  sADMDialog->Size(dialog, kDialogWidth, kDialogHeight);

  for (const ItemSpec& row : Layout()) {
    CreateItem(dialog, row, params, swatchCount);
  }

  FillList(dialog, kPresets, PresetNames(), params.presetIndex);
  FillList(dialog, kGridType, kGridTypeEntries, params.gridType);
  // Set after the layout loop, so it replaces any notify procedure OK's layout row gave it.
  sADMItem->SetNotifyProc(ItemOf(dialog, kOK), DlgOKButtonCallBackProc);

  FillColorModeList(dialog, kFrameFillMode, kFillIgnoreEntry, params.frameFillMode);
  FillColorModeList(dialog, kFrameStrokeMode, kStrokeIgnoreEntry, params.frameStrokeMode);
  FillColorModeList(dialog, kLineFillMode, kFillIgnoreEntry, params.lineFillMode);
  FillColorModeList(dialog, kLineStrokeMode, kStrokeIgnoreEntry, params.lineStrokeMode);
  FillList(dialog, kUnits, kUnitEntries, params.units);
  FillList(dialog, kPatternMode, kPatternEntries, params.patternMode);

  // Opening on the recorded page draws the first preview at once.
  NotifyActivePage(dialog, params.activePage);
  return kHostNoErr;
}
