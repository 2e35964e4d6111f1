// The drag buttons: the field beside each follows the mouse, and the grid follows the field.
#include <cstdint>

#include "DialogItems.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GyreFilterSuites.h"

using namespace dialog;

namespace {

// How a drag button turns the mouse's artwork point into its field's value.
enum class Axis { X, Y, Angle };
struct DragMapping {
  int32_t button;
  int32_t field; // the item set
  Axis axis;
  float offset;  // subtracted from the coordinate
  float divisor; // then divided by
  bool integer;  // truncated towards zero
  float GridParams::*real;
  int32_t GridParams::*count;
};

using P = GridParams;
const DragMapping kMappings[] = {
    {90, kStartX, Axis::X, 100, 1, false, &P::startX, nullptr},
    {91, kStartY, Axis::Y, 100, 1, false, &P::startY, nullptr},
    {92, kGridWidth, Axis::X, 0, 1, false, &P::gridWidth, nullptr},
    {93, kGridHeight, Axis::Y, 0, 1, false, &P::gridHeight, nullptr},
    {94, kVP1X, Axis::X, 100, 1, false, &P::vp1X, nullptr},
    {95, kVP1Y, Axis::Y, 100, 1, false, &P::vp1Y, nullptr},
    {96, kVP2X, Axis::X, 100, 1, false, &P::vp2X, nullptr},
    {97, kVP2Y, Axis::Y, 100, 1, false, &P::vp2Y, nullptr},
    {98, kProjectionCutoff, Axis::X, 0, 7, false, &P::projectionCutoff, nullptr},
    {99, kProjectionLines, Axis::X, 0, 10, true, nullptr, &P::projectionLines},
    {100, kProjectionLines2, Axis::Y, 0, 10, true, nullptr, &P::projectionLines2},
    {101, kFrames, Axis::X, 0, 15, true, nullptr, &P::frames},
    {102, kConvergence, Axis::X, 0, 7, false, &P::convergence, nullptr},
    {103, kRotation, Axis::Angle, 0, 1, false, &P::rotation, nullptr},
};

// Truncates towards zero; values beyond the integer range stop at its ends.
int32_t Truncate(float value) {
  if (!(value > -2147483520.0f)) {
    return value != value ? 0 : INT32_MIN;
  }
  return value < 2147483520.0f ? static_cast<int32_t>(value) : INT32_MAX;
}

void Apply(HostADMDialogRef dialog, GridParams& params, const DragMapping& m,
           HostDocumentViewHandle view, HostRealPoint mouse) {
  float value = 0;
  if (m.axis == Axis::Angle) {
    HostRealPoint center{};
    sAIDocumentView->GetDocumentViewCenter(view, &center);
    value = sAIRealMath->RadianToDegree(sAIRealMath->PointAngle(&mouse, &center));
  } else {
    value = ((m.axis == Axis::X ? mouse.h : mouse.v) - m.offset) / m.divisor;
  }
  const HostADMItemRef item = ItemOf(dialog, m.field);
  if (m.integer) {
    params.*m.count = Truncate(value);
    sADMItem->SetIntValue(item, params.*m.count);
  } else {
    params.*m.real = value;
    sADMItem->SetFloatValue(item, value);
  }
}

} // namespace

HostBool TrackCursor(HostADMItemRef item, HostADMTrackerRef tracker) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  if ((sADMTracker->GetAction(nullptr) & kHostADMMouseDragged) != 0) {
    sADMItem->DefaultTrack(item, tracker);
    HostPoint point{};
    sADMTracker->GetPoint(nullptr, &point);
    HostDocumentViewHandle view = nullptr;
    sAIDocumentView->GetNthDocumentView(0, &view);
    HostRealPoint mouse{};
    sAIDocumentView->ViewPointToArtworkPoint(view, &point, &mouse);
    for (const DragMapping& m : kMappings) {
      if (item == ItemOf(dialog, m.button)) {
        Apply(dialog, params, m, view, mouse);
        break;
      }
    }
  }
  // Every tracker call ends in a fresh preview of the current page.
  NotifyActivePage(dialog, params.activePage);
  return 1;
}
