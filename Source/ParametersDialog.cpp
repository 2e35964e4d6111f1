// The dialog's init procedure: every item, its range, value and procedure, built from the record.
#include "ParametersDialog.h"

#include <cstring>
#include <initializer_list>

#include "DialogItems.h"
#include "DialogLists.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GridParamsTable.h"
#include "GyreFilterSuites.h"
#include "Presets.h"

using namespace dialog;

namespace {

constexpr int32_t kDialogWidth = 640;
constexpr int32_t kDialogHeight = 270;

enum class Kind { Field, Label, Readout, PageButton, DragButton, List, TextButton, CheckBox };

struct ItemSpec {
  int32_t id;
  Kind kind;
  HostRect bounds;
  const char* text;
  HostADMItemNotifyProc notify;
};

constexpr HostADMItemNotifyProc kPreview = DlgPreviewButtonCallBackProc;

// Every item the procedure makes, in the order it makes them.
const ItemSpec kItems[] = {
    {kStartX, Kind::Field, {180, 70, 240, 90}, nullptr, kPreview},
    {kStartY, Kind::Field, {280, 70, 340, 90}, nullptr, kPreview},
    {kGridWidth, Kind::Field, {180, 92, 240, 112}, nullptr, kPreview},
    {kGridHeight, Kind::Field, {280, 92, 340, 112}, nullptr, kPreview},
    {kVP1X, Kind::Field, {180, 125, 240, 145}, nullptr, kPreview},
    {kVP1Y, Kind::Field, {280, 125, 340, 145}, nullptr, kPreview},
    {kVP2X, Kind::Field, {180, 147, 240, 167}, nullptr, kPreview},
    {kVP2Y, Kind::Field, {280, 147, 340, 167}, nullptr, kPreview},
    {kViewZoom, Kind::Field, {570, 220, 630, 240}, nullptr, updateview},
    {kProjectionCutoff, Kind::Field, {180, 70, 240, 90}, nullptr, kPreview},
    {kProjectionLines, Kind::Field, {180, 92, 240, 112}, nullptr, kPreview},
    {kProjectionLines2, Kind::Field, {280, 92, 340, 112}, nullptr, kPreview},
    {kFrames, Kind::Field, {180, 114, 240, 134}, nullptr, kPreview},
    {kConvergence, Kind::Field, {180, 136, 240, 156}, nullptr, kPreview},
    {kRotation, Kind::Field, {180, 70, 240, 90}, nullptr, kPreview},
    {kLineWidth, Kind::Field, {180, 92, 240, 112}, nullptr, kPreview},
    {kInAmount, Kind::Field, {180, 114, 240, 134}, nullptr, kPreview},
    {kOutAmount, Kind::Field, {280, 114, 340, 134}, nullptr, kPreview},
    {kIpCenterX, Kind::Field, {180, 136, 240, 156}, nullptr, kPreview},
    {kIpCenterY, Kind::Field, {280, 136, 340, 156}, nullptr, kPreview},
    {kIpFactor1, Kind::Field, {180, 158, 240, 178}, nullptr, kPreview},
    {kIpFactor2, Kind::Field, {280, 158, 340, 178}, nullptr, kPreview},
    {kFrameFillParam, Kind::Field, {190, 70, 250, 90}, nullptr, kPreview},
    {kFrameFillCount, Kind::Field, {260, 70, 320, 90}, nullptr, kPreview},
    {kFrameStrokeParam, Kind::Field, {190, 100, 250, 120}, nullptr, kPreview},
    {kFrameStrokeCount, Kind::Field, {260, 100, 320, 120}, nullptr, kPreview},
    {kLineFillParam, Kind::Field, {190, 130, 250, 150}, nullptr, kPreview},
    {kLineFillCount, Kind::Field, {260, 130, 320, 150}, nullptr, kPreview},
    {kLineStrokeParam, Kind::Field, {190, 160, 250, 180}, nullptr, kPreview},
    {kLineStrokeCount, Kind::Field, {260, 160, 320, 180}, nullptr, kPreview},
    {kOpacity1, Kind::Field, {440, 70, 500, 90}, nullptr, kPreview},
    {kOpacity2, Kind::Field, {440, 92, 500, 112}, nullptr, kPreview},
    {123, Kind::Readout, {400, 70, 460, 90}, nullptr, nullptr},
    {124, Kind::Readout, {470, 70, 530, 90}, nullptr, nullptr},
    {125, Kind::Readout, {400, 92, 460, 112}, nullptr, nullptr},
    {126, Kind::Readout, {470, 92, 530, 112}, nullptr, nullptr},
    {127, Kind::Readout, {400, 125, 460, 145}, nullptr, nullptr},
    {128, Kind::Readout, {470, 125, 530, 145}, nullptr, nullptr},
    {129, Kind::Readout, {400, 147, 460, 167}, nullptr, nullptr},
    {130, Kind::Readout, {470, 147, 530, 167}, nullptr, nullptr},
    {111, Kind::Label, {10, 92, 178, 112}, "Start / Size", nullptr},
    {112, Kind::Label, {10, 135, 178, 155}, "Vanishing point(s)", nullptr},
    {113, Kind::Label, {10, 70, 178, 90}, "Projection cutoff (%)", nullptr},
    {114, Kind::Label, {10, 92, 178, 112}, "Projection lines", nullptr},
    {115, Kind::Label, {10, 114, 178, 134}, "Frames", nullptr},
    {116, Kind::Label, {10, 136, 178, 156}, "Convergence (%)", nullptr},
    {121, Kind::Readout, {300, 136, 350, 156}, nullptr, nullptr},
    {122, Kind::Readout, {360, 136, 400, 156}, nullptr, nullptr},
    {131, Kind::Label, {340, 80, 420, 100}, "Opacity (%)", nullptr},
    {117, Kind::Label, {10, 70, 178, 90}, "Rotation (o)", nullptr},
    {118, Kind::Label, {10, 92, 178, 112}, "Line width (p)", nullptr},
    {119, Kind::Label, {10, 114, 178, 134}, "In/Out (p)", nullptr},
    {120, Kind::Label, {10, 146, 178, 166}, "Ip Center/Factor", nullptr},
    {90, Kind::DragButton, {250, 70, 270, 90}, nullptr, nullptr},
    {91, Kind::DragButton, {350, 70, 370, 90}, nullptr, nullptr},
    {92, Kind::DragButton, {250, 92, 270, 112}, nullptr, nullptr},
    {93, Kind::DragButton, {350, 92, 370, 112}, nullptr, nullptr},
    {94, Kind::DragButton, {250, 125, 270, 145}, nullptr, nullptr},
    {95, Kind::DragButton, {350, 125, 370, 145}, nullptr, nullptr},
    {96, Kind::DragButton, {250, 147, 270, 167}, nullptr, nullptr},
    {97, Kind::DragButton, {350, 147, 370, 167}, nullptr, nullptr},
    {98, Kind::DragButton, {250, 70, 270, 90}, nullptr, nullptr},
    {99, Kind::DragButton, {250, 92, 270, 112}, nullptr, nullptr},
    {100, Kind::DragButton, {350, 92, 370, 112}, nullptr, nullptr},
    {101, Kind::DragButton, {250, 114, 270, 134}, nullptr, nullptr},
    {102, Kind::DragButton, {250, 136, 270, 156}, nullptr, nullptr},
    {103, Kind::DragButton, {250, 70, 270, 92}, nullptr, nullptr},
    {kPresets, Kind::List, {550, 155, 630, 175}, nullptr, DlgPresetButtonCallBackProc},
    {kUnits, Kind::List, {10, 195, 300, 215}, nullptr, kPreview},
    {kGridType, Kind::List, {10, 220, 300, 240}, nullptr, kPreview},
    {kFrameFillMode, Kind::List, {10, 70, 180, 90}, nullptr, kPreview},
    {kFrameStrokeMode, Kind::List, {10, 100, 180, 120}, nullptr, kPreview},
    {kLineFillMode, Kind::List, {10, 130, 180, 150}, nullptr, kPreview},
    {kLineStrokeMode, Kind::List, {10, 160, 180, 180}, nullptr, kPreview},
    {kPatternMode, Kind::List, {10, 187, 180, 207}, nullptr, kPreview},
    {kCancel, Kind::TextButton, {550, 40, 630, 60}, "Cancel", nullptr},
    {kShuffle, Kind::TextButton, {550, 70, 630, 90}, "Shuffle", kPreview},
    {kTumble, Kind::TextButton, {550, 100, 630, 120}, "Tumble", DlgTumbleButtonCallBackProc},
    {kVPAsGuide, Kind::CheckBox, {10, 70, 380, 84}, "VP as a guideline", kPreview},
    {kShowVanishingPoint, Kind::CheckBox, {10, 87, 380, 101}, "Display vanishing point", kPreview},
    {kRotateAroundVP, Kind::CheckBox, {10, 104, 380, 118}, "Rotate around VP", kPreview},
    {kFrameAndVPLocked, Kind::CheckBox, {10, 121, 380, 135}, "Frame and VP locked", kPreview},
    {kLinkVPToStart,
     Kind::CheckBox,
     {10, 138, 380, 152},
     "Link - VP to start (based on start 0,0)",
     kPreview},
    {kRandomWidth, Kind::CheckBox, {10, 195, 380, 209}, "Width [R]", kPreview},
    {kTemplateLayer, Kind::CheckBox, {10, 70, 380, 84}, "Template layer", kPreview},
    {kGuidesInsteadOfPaths,
     Kind::CheckBox,
     {10, 87, 380, 101},
     "Guidelines instead of paths",
     kPreview},
    {kOverlayGrill, Kind::CheckBox, {10, 104, 380, 118}, "Display overlay grill", kPreview},
    {kLinkFrameSize, Kind::CheckBox, {10, 121, 380, 135}, "Link frame size", kPreview},
    {kScaleLineWidth, Kind::CheckBox, {10, 138, 380, 152}, "Scale line width", kPreview},
    {kRandomOpacity, Kind::CheckBox, {10, 155, 380, 169}, "Opacity [R]", kPreview},
    {kRandomCreate, Kind::CheckBox, {10, 172, 380, 186}, "Create [R]", kPreview},
    {kRandomInOut, Kind::CheckBox, {10, 189, 380, 203}, "In/out [R]", kPreview},
    {70, Kind::PageButton, {10, 5, 60, 35}, nullptr, DlgButton},
    {71, Kind::PageButton, {80, 5, 130, 35}, nullptr, DlgButton},
    {72, Kind::PageButton, {150, 5, 200, 35}, nullptr, DlgButton},
    {73, Kind::PageButton, {220, 5, 270, 35}, nullptr, DlgButton},
    {74, Kind::PageButton, {290, 5, 340, 35}, nullptr, DlgButton},
    {75, Kind::PageButton, {360, 5, 410, 35}, nullptr, DlgButton},
    {76, Kind::Label, {18, 40, 79, 55}, "Grid", nullptr},
    {77, Kind::Label, {85, 40, 147, 55}, "Lines", nullptr},
    {78, Kind::Label, {152, 40, 219, 55}, "Modify", nullptr},
    {79, Kind::Label, {233, 40, 289, 55}, "VP", nullptr},
    {80, Kind::Label, {295, 40, 359, 55}, "Styles", nullptr},
    {81, Kind::Label, {360, 40, 425, 55}, "Settings", nullptr},
};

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
  const auto* bytes = reinterpret_cast<const unsigned char*>(&params) + field.offset;
  sADMItem->SetUnits(item, 0);
  if (field.type == FieldType::Real) {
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
  const int32_t swatchCount = sAISwatchList->CountSwatches(nullptr);
  sADMDialog->Size(dialog, kDialogWidth, kDialogHeight);

  for (const ItemSpec& row : kItems) {
    CreateItem(dialog, row, params, swatchCount);
  }

  FillList(dialog, kPresets, PresetNames(), params.presetIndex);
  FillList(dialog, kGridType, kGridTypeEntries, params.gridType);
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
