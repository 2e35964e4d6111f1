#include "DialogSupport.h"

#include "DialogItems.h"
#include "GyreFilterSuites.h"

using namespace dialog;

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
  const int32_t page = activePage >= 1 && activePage <= kPageCount ? activePage : 1;
  sADMItem->SendNotify(ItemOf(dialog, kLeadingItems[static_cast<size_t>(page - 1)]),
                       kHostADMUserChangedNotifier);
  sADMItem->SendNotify(ItemOf(dialog, kFirstPageButton + page - 1), kHostADMUserChangedNotifier);
}

namespace {

void SetReal(HostADMDialogRef dialog, int32_t id, float value) {
  sADMItem->SetFloatValue(ItemOf(dialog, id), value);
}
void SetInt(HostADMDialogRef dialog, int32_t id, int32_t value) {
  sADMItem->SetIntValue(ItemOf(dialog, id), value);
}
void SetCheck(HostADMDialogRef dialog, int32_t id, int32_t value) {
  sADMItem->SetBooleanValue(ItemOf(dialog, id), value != 0 ? 1 : 0);
}

} // namespace

void RefreshDialog(HostADMDialogRef dialog, const GridParams& p) {
  SelectEntry(dialog, kGridType, p.gridType);
  SelectEntry(dialog, kFrameStrokeMode, p.frameStrokeMode);
  SelectEntry(dialog, kLineStrokeMode, p.lineStrokeMode);
  SelectEntry(dialog, kFrameFillMode, p.frameFillMode);
  SelectEntry(dialog, kLineFillMode, p.lineFillMode);
  SelectEntry(dialog, kPatternMode, p.patternMode);
  SelectEntry(dialog, kUnits, p.units);

  SetReal(dialog, kStartX, p.startX);
  SetReal(dialog, kStartY, p.startY);
  SetReal(dialog, kGridWidth, p.gridWidth);
  SetReal(dialog, kGridHeight, p.gridHeight);
  SetReal(dialog, kVP1X, p.vp1X);
  SetReal(dialog, kVP1Y, p.vp1Y);
  SetReal(dialog, kVP2X, p.vp2X);
  SetReal(dialog, kVP2Y, p.vp2Y);
  SetReal(dialog, kProjectionCutoff, p.projectionCutoff);

  SetInt(dialog, kProjectionLines, p.projectionLines);
  SetInt(dialog, kProjectionLines2, p.projectionLines2);
  SetInt(dialog, kFrames, p.frames);

  SetReal(dialog, kConvergence, p.convergence);
  SetReal(dialog, kRotation, p.rotation);
  SetReal(dialog, kLineWidth, p.lineWidth);

  SetCheck(dialog, kTemplateLayer, p.templateLayer);
  SetCheck(dialog, kGuidesInsteadOfPaths, p.guidesInsteadOfPaths);
  SetCheck(dialog, kShowVanishingPoint, p.showVanishingPoint);
  SetCheck(dialog, kRotateAroundVP, p.rotateAroundVP);
  SetCheck(dialog, kRandomWidth, p.randomWidth);
  SetCheck(dialog, kScaleLineWidth, p.scaleLineWidth);
  SetCheck(dialog, kVPAsGuide, p.vpAsGuide);
  SetCheck(dialog, kFrameAndVPLocked, p.frameAndVPLocked);
  SetCheck(dialog, kOverlayGrill, p.overlayGrill);
  SetCheck(dialog, kLinkFrameSize, p.linkFrameSize);
  SetCheck(dialog, kRandomOpacity, p.randomOpacity);
  SetCheck(dialog, kRandomCreate, p.randomCreate);
  SetCheck(dialog, kRandomInOut, p.randomInOut);
  SetCheck(dialog, kLinkVPToStart, p.linkVPToStart);

  SetInt(dialog, kFrameStrokeCount, p.frameStrokeCount);
  SetInt(dialog, kLineStrokeCount, p.lineStrokeCount);
  SetInt(dialog, kFrameFillCount, p.frameFillCount);
  SetInt(dialog, kLineFillCount, p.lineFillCount);
  SetInt(dialog, kFrameStrokeParam, p.frameStrokeParam);
  SetInt(dialog, kLineStrokeParam, p.lineStrokeParam);
  SetInt(dialog, kFrameFillParam, p.frameFillParam);
  SetInt(dialog, kLineFillParam, p.lineFillParam);

  SetReal(dialog, kOpacity1, p.opacity1);
  SetReal(dialog, kOpacity2, p.opacity2);
  SetReal(dialog, kInAmount, p.inAmount);
  SetReal(dialog, kOutAmount, p.outAmount);
  SetReal(dialog, kIpCenterX, p.ipCenterX);
  SetReal(dialog, kIpCenterY, p.ipCenterY);
  SetReal(dialog, kIpFactor1, p.ipFactor1);
  SetReal(dialog, kIpFactor2, p.ipFactor2);
}
