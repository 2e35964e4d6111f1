// The live preview: every change in the dialog is read back into the record and the grid is
// drawn anew, so the document always shows the dialog's values. Shuffle runs it unchanged.
#include <initializer_list>
#include <iterator>

#include "DialogItems.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GyreFilter.h"
#include "GyreFilterSuites.h"

using namespace dialog;

namespace {

void Enable(HostADMDialogRef dialog, int32_t id, bool enabled) {
  sADMItem->Enable(ItemOf(dialog, id), enabled ? 1 : 0);
}

void EnableByGridType(HostADMDialogRef dialog, int32_t gridType) {
  if (gridType != 0 && gridType != 1) {
    return;
  }
  const bool onePoint = gridType == 0;
  for (const int32_t id : {kOverlayGrill, kFrameAndVPLocked, kProjectionLines, kGridWidth}) {
    Enable(dialog, id, onePoint);
  }
  Enable(dialog, kVP2X, !onePoint);
  Enable(dialog, kVP2Y, !onePoint);
}

bool UsesSwatch(int32_t mode) {
  return mode == 6 || mode == 11;
}
bool UsesCount(int32_t mode) {
  return mode == 1 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8 || mode == 13;
}

// Points per unit of the read-outs, as single-precision constants.
float UnitFactor(int32_t units) {
  switch (units) {
  case 1:
    return 0.0353f;
  case 2:
    return 0.3528f;
  case 3:
    return 0.0139f;
  case 4:
    return 0.0011583f;
  default:
    return 0.0f;
  }
}

void UpdateReadouts(HostADMDialogRef dialog, const GridParams& p) {
  const float c = p.convergence / 100.0f;
  float s = 1.0f;
  for (int32_t i = 1; i < p.frames; ++i) {
    s *= c;
  }
  const float innerWidth = p.gridWidth * s;
  const float innerHeight = p.gridHeight * s;

  const bool converted = p.units != 0;
  const auto show = [&](int32_t first, int32_t last) {
    for (int32_t id = first; id <= last; ++id) {
      sADMItem->Show(ItemOf(dialog, id), converted ? 1 : 0);
    }
  };
  if (p.activePage == 1) {
    show(kFirstGridReadout, kLastGridReadout);
  } else if (p.activePage == 2) {
    show(kInnerWidthReadout, kInnerHeightReadout);
  }
  if (p.units < 1 || p.units > 4) {
    return;
  }
  const float factor = UnitFactor(p.units);
  const float values[] = {p.startX, p.startY, p.gridWidth, p.gridHeight, p.vp1X,
                          p.vp1Y,   p.vp2X,   p.vp2Y,      innerWidth,   innerHeight};
  const int32_t items[] = {123, 124, 125, 126, 127, 128, 129, 130, 121, 122};
  for (size_t i = 0; i < std::size(items); ++i) {
    sADMItem->SetFloatValue(ItemOf(dialog, items[i]), values[i] * factor);
  }
}

void EnableStyleFields(HostADMDialogRef dialog, const GridParams& p) {
  Enable(dialog, kFrameFillParam, UsesSwatch(p.frameFillMode));
  Enable(dialog, kFrameStrokeParam, UsesSwatch(p.frameStrokeMode));
  Enable(dialog, kLineFillParam, UsesSwatch(p.lineFillMode));
  Enable(dialog, kLineStrokeParam, UsesSwatch(p.lineStrokeMode));
  Enable(dialog, kFrameFillCount, UsesCount(p.frameFillMode));
  Enable(dialog, kFrameStrokeCount, UsesCount(p.frameStrokeMode));
  Enable(dialog, kLineFillCount, UsesCount(p.lineFillMode));
  Enable(dialog, kLineStrokeCount, UsesCount(p.lineStrokeMode));
  Enable(dialog, kGridHeight, p.linkFrameSize == 0);
}

} // namespace

void DlgPreviewButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  sADMItem->DefaultNotify(item, notifier);
  params.runFromFilter = 0;
  ReadBack(dialog, params);
  EnableByGridType(dialog, params.gridType);
  UpdateReadouts(dialog, params);
  EnableStyleFields(dialog, params);

  if (params.previewEnabled == 0) {
    params.previewPresent = 0;
    return;
  }
  params.previewPresent = 1;
  // A preview that failed part-way is not the filter's result: its art goes, and OK then runs
  // the go step in full, which draws the grid again and reports any failure.
  if (GenerateGrid(params) != kHostNoErr) {
    sAIUndo->UndoChanges();
    params.previewPresent = 0;
  }
}
