// Tumble: a random grid. Most geometry and styling fields go back to their defaults, then
// groups of them are drawn anew, each group only with its own chance.
#include <cmath>

#include "DialogItems.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GyreFilterSuites.h"
#include "Presets.h"

namespace {

double Draw() {
  return sAIRandom->FloatRnd();
}

// A group applies when its gate draw, as a percentage, lies strictly above the threshold.
bool Gate(double threshold) {
  return Draw() * 100.0 > threshold;
}

// The difference of two draws, spread around 0 up to ±scale.
float Spread(double scale) {
  const double plus = scale * Draw();
  return static_cast<float>(plus - scale * Draw());
}

int32_t Whole(double scale) {
  return static_cast<int32_t>(std::trunc(scale * Draw()));
}

// Keeps the grid type, units, opacities and the check boxes other than the four random ones;
// the ip centre starts at (250, 250).
void ApplyTumbleReset(GridParams& p) {
  ApplyGridReset(p);
  p.ipCenterY = 250;
}

// Mode below 14 (never "10% reduction"), swatch position 2 to 21, count 0 to 4.
void DrawColorRun(int32_t& mode, int32_t& position, int32_t& count) {
  mode = Whole(14);
  position = Whole(20) + 2;
  count = Whole(5);
}

void DrawGroups(GridParams& p) {
  if (Gate(50)) {
    p.startX = Spread(100);
    p.startY = Spread(100);
  }
  if (Gate(50)) {
    p.vp1X = Spread(500);
  }
  if (Gate(50)) {
    p.vp1Y = Spread(500);
  }
  if (Gate(50)) {
    p.vp2X = Spread(500);
  }
  if (Gate(50)) {
    p.vp2Y = Spread(500);
  }
  if (Gate(65)) {
    p.projectionCutoff = static_cast<float>(100 * Draw());
  }
  if (Gate(95)) {
    p.projectionCutoff = static_cast<float>(200 * Draw());
  }
  if (Gate(40)) {
    p.projectionLines = Whole(30);
    p.projectionLines2 = Whole(30);
  }
  if (Gate(77)) {
    p.rotation = static_cast<float>(360 * Draw());
  }
  if (Gate(70)) {
    p.gridWidth = static_cast<float>(700 * Draw() + 100);
    p.gridHeight = static_cast<float>(700 * Draw() + 100);
  }
  if (Gate(60)) {
    p.frames = Whole(30);
  }
  if (Gate(65)) {
    const double up = 20 * Draw() + 85;
    p.convergence = static_cast<float>(up - 20 * Draw());
  }
  if (Gate(80)) {
    p.lineWidth = static_cast<float>(5 * Draw());
  }
  if (Gate(90)) {
    p.randomWidth = 1;
  }
  if (Gate(90)) {
    p.randomOpacity = 1;
  }
  if (Gate(90)) {
    p.randomCreate = 1;
  }
  if (Gate(90)) {
    p.randomInOut = 1;
  }
  if (Gate(75)) {
    DrawColorRun(p.frameFillMode, p.frameFillParam, p.frameFillCount);
  }
  if (Gate(75)) {
    DrawColorRun(p.lineFillMode, p.lineFillParam, p.lineFillCount);
  }
  if (Gate(75)) {
    DrawColorRun(p.frameStrokeMode, p.frameStrokeParam, p.frameStrokeCount);
  }
  if (Gate(75)) {
    DrawColorRun(p.lineStrokeMode, p.lineStrokeParam, p.lineStrokeCount);
  }
  if (Gate(80)) {
    p.ipFactor1 = Spread(100);
  }
  if (Gate(80)) {
    p.ipFactor2 = Spread(100);
  }
  if (Gate(50)) {
    p.ipCenterX = Spread(300);
    p.ipCenterY = Spread(300);
  }
  if (Gate(80)) {
    p.patternMode = Whole(15); // never "About increment 2"
  }
  if (Gate(90)) {
    p.inAmount = Spread(70);
    p.outAmount = Spread(70);
  }
}

} // namespace

void DlgTumbleButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  sADMItem->DefaultNotify(item, notifier);
  params.presetIndex = ChosenEntry(dialog, dialog::kPresets, params.presetIndex);
  ApplyTumbleReset(params);
  DrawGroups(params);
  RefreshDialog(dialog, params);
  NotifyActivePage(dialog, params.activePage);
}
